# The pictures of the animation cases, drawn at test time by ImageMagick. Sourced by a case's
# prepare.sh; each function writes its files into the folder given as $1. Drawn without
# antialiasing; white is the mask colour.

. "$(dirname "${BASH_SOURCE[0]}")/pictures.sh"

# strip.bmp: a partial picture's three 210x160 frames side by side, each a card of its own
# colour in a white (transparent) margin, with one, two or three dots.
picture_strip() {
  "$IM" -size 630x160 xc:white +antialias \
    -fill 'rgb(208,64,64)' -draw 'rectangle 10,10 199,149' \
    -fill 'rgb(64,176,80)' -draw 'rectangle 220,10 409,149' \
    -fill 'rgb(72,88,208)' -draw 'rectangle 430,10 619,149' \
    -fill 'rgb(248,240,96)' -draw 'rectangle 30,30 49,49' \
    -draw 'rectangle 240,30 259,49' -draw 'rectangle 270,30 289,49' \
    -draw 'rectangle 450,30 469,49' -draw 'rectangle 480,30 499,49' -draw 'rectangle 510,30 529,49' \
    -type TrueColor BMP3:"$1/strip.bmp"
}

# face1.bmp … face3.bmp: the person animation's frames, one figure whose mouth opens wider
# frame by frame.
picture_faces() {
  local k
  for k in 1 2 3; do
    "$IM" -size 640x480 xc:white +antialias \
      -fill 'rgb(200,120,40)' -draw 'rectangle 240,200 399,479' \
      -fill 'rgb(240,208,176)' -draw 'rectangle 260,80 379,199' \
      -fill 'rgb(40,24,24)' -draw "rectangle 290,$((170 - 8 * k)) 349,180" \
      -type TrueColor BMP3:"$1/face$k.bmp"
  done
}

# lamp0.bmp, lamp1.bmp: the foreground animation's frames, a table across the bottom with a
# lamp that is out, then lit.
picture_lamps() {
  "$IM" -size 640x480 xc:white +antialias \
    -fill 'rgb(96,64,40)' -draw 'rectangle 0,400 639,479' \
    -fill 'rgb(80,80,80)' -draw 'rectangle 560,340 599,399' \
    -type TrueColor BMP3:"$1/lamp0.bmp"
  "$IM" -size 640x480 xc:white +antialias \
    -fill 'rgb(96,64,40)' -draw 'rectangle 0,400 639,479' \
    -fill 'rgb(255,232,120)' -draw 'rectangle 560,340 599,399' \
    -type TrueColor BMP3:"$1/lamp1.bmp"
}
