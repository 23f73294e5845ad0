. "$(dirname "$0")/../pictures.sh"
picture_bands "$1"
# waku.bmp: a frame picture on white (transparent): a green band with a gold square on each
# corner, around the place of the default window at 100, 200.
"$IM" -size 640x480 xc:white +antialias \
  -fill 'rgb(40,120,56)' -draw 'rectangle 92,192 300,260' \
  -fill white -draw 'rectangle 97,197 295,255' \
  -fill 'rgb(232,184,40)' -draw 'rectangle 86,186 99,199' -draw 'rectangle 293,186 306,199' \
  -draw 'rectangle 86,253 99,266' -draw 'rectangle 293,253 306,266' \
  -type TrueColor BMP3:"$1/waku.bmp"
