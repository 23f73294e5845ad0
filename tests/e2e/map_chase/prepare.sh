# The colour map, the sprites and the background.
set -eu
. "$(dirname "$0")/../map.sh"
map_field "$1"
map_sprite "$1" hero 'rgb(40,160,60)'
map_sprite "$1" guard 'rgb(200,120,40)'
map_sprite "$1" sheep 'rgb(230,230,200)'
map_pasture "$1"
