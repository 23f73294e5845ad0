# wide.bmp: 1000x480 blue with red bands at columns 0-99 and 500-599.
. "$(dirname "$0")/../pictures.sh"
"$IM" -size 1000x480 xc:'rgb(64,112,184)' +antialias -fill 'rgb(200,64,64)' \
  -draw 'rectangle 0,0 99,479' -draw 'rectangle 500,0 599,479' -type TrueColor BMP3:"$1/wide.bmp"
