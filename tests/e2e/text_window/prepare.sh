. "$(dirname "$0")/../pictures.sh"
picture_bands "$1"
# waku.bmp: a frame picture on white (transparent): a brown band around the window at
# 320, 240, 300 x 200, with a square on each corner.
"$IM" -size 640x480 xc:white +antialias \
  -fill 'rgb(120,72,24)' -draw 'rectangle 312,232 627,447' \
  -fill white -draw 'rectangle 318,238 621,441' \
  -fill 'rgb(232,184,40)' -draw 'rectangle 306,226 321,241' -draw 'rectangle 618,226 633,241' \
  -draw 'rectangle 306,438 321,453' -draw 'rectangle 618,438 633,453' \
  -type TrueColor BMP3:"$1/waku.bmp"
