# The colour map, the hero's and the guard's sprites and the background.
set -eu
. "$(dirname "$0")/../map.sh"
map_town "$1"
map_sprite "$1" hero 'rgb(40,160,60)'
map_sprite "$1" guard 'rgb(200,120,40)'
map_pasture "$1"
