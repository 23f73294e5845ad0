# The scroll pictures: sky.bmp, 1000x600, ten vertical bands of 100 columns with a dark
# horizontal band every 150 rows, so that both the window's x and its y show; parade.bmp,
# 1000x480 on white (the mask colour), a figure every 250 columns over a strip of ground.
. "$(dirname "$0")/../pictures.sh"
picture_bands "$1" || exit 1
colours=('rgb(200,64,64)' 'rgb(216,128,48)' 'rgb(224,200,56)' 'rgb(120,192,72)' 'rgb(56,168,120)'
  'rgb(48,160,192)' 'rgb(64,104,200)' 'rgb(120,72,184)' 'rgb(184,64,160)' 'rgb(128,128,128)')
draw=()
for i in $(seq 0 9); do
  draw+=(-fill "${colours[$i]}" -draw "rectangle $((i * 100)),0 $((i * 100 + 99)),599")
done
for y in 0 150 300 450; do
  draw+=(-fill 'rgb(24,24,48)' -draw "rectangle 0,$y 999,$((y + 19))")
done
"$IM" -size 1000x600 xc:black +antialias "${draw[@]}" -type TrueColor BMP3:"$1/sky.bmp" || exit 1
"$IM" -size 1000x480 xc:white +antialias \
  -fill 'rgb(96,64,32)' -draw 'rectangle 0,420 999,479' \
  -fill 'rgb(40,80,200)' -draw 'rectangle 60,260 139,419' -draw 'rectangle 310,220 389,419' \
  -draw 'rectangle 560,300 639,419' -draw 'rectangle 810,240 889,419' \
  -fill 'rgb(248,224,192)' -draw 'rectangle 970,380 999,419' \
  -type TrueColor BMP3:"$1/parade.bmp"
