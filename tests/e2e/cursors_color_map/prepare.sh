. "$(dirname "$0")/../cursors.sh"
picture_bands "$1" && picture_cursors "$1" &&
  "$IM" -size 640x480 xc:black +antialias -fill 'rgb(255,0,0)' -draw 'rectangle 0,0 319,239' \
    -fill 'rgb(0,0,255)' -draw 'rectangle 320,0 639,239' -type TrueColor BMP3:"$1/map.bmp"
