# The colour map, the sprites (the hero's left set is mirrored from its right one) and the
# background.
set -eu
. "$(dirname "$0")/../map.sh"
map_town "$1"
map_sprite "$1" hero 'rgb(40,160,60)'
map_sprite "$1" guard 'rgb(200,120,40)'
map_pasture "$1"
/usr/bin/convert -size 32x32 xc:white +antialias -fill 'rgb(40,160,60)' \
  -draw 'rectangle 4,0 27,31' -fill black -draw 'rectangle 18,6 23,9' \
  -type TrueColor BMP3:"$1/hero_right.bmp"
