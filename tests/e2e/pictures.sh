# The pictures of the picture cases, drawn at test time by ImageMagick. Sourced by a case's
# prepare.sh; each function writes one file into the folder given as $1.
#
# Shapes are drawn without antialiasing so that every pixel has one of the colours named here;
# white (255, 255, 255) is the mask colour, so a picture's white parts are transparent on the
# layers. The JPEGs are flat blocks on the 16-pixel grid at quality 100, and their colours sit
# in the middle of a 5-6-5 step, so that they decode to the same pixels whichever encoder
# version wrote them.

IM=/usr/bin/convert

# bands.bmp: the background, eight horizontal bands (24-bit).
picture_bands() {
  "$IM" -size 640x480 xc:'rgb(40,80,160)' +antialias \
    -fill 'rgb(64,112,184)' -draw 'rectangle 0,60 639,119' \
    -fill 'rgb(96,144,200)' -draw 'rectangle 0,120 639,179' \
    -fill 'rgb(136,176,216)' -draw 'rectangle 0,180 639,239' \
    -fill 'rgb(176,200,224)' -draw 'rectangle 0,240 639,299' \
    -fill 'rgb(96,160,72)' -draw 'rectangle 0,300 639,359' \
    -fill 'rgb(72,128,56)' -draw 'rectangle 0,360 639,419' \
    -fill 'rgb(48,96,40)' -draw 'rectangle 0,420 639,479' \
    -type TrueColor BMP3:"$1/bands.bmp"
}

# NAME.jpg: a 640x480 JPEG of four flat quarters (the sky of the JPEG cases).
picture_quarters_jpeg() {
  "$IM" -size 640x480 xc:'rgb(180,98,52)' +antialias \
    -fill 'rgb(52,170,100)' -draw 'rectangle 320,0 639,239' \
    -fill 'rgb(100,54,180)' -draw 'rectangle 0,240 319,479' \
    -fill 'rgb(220,210,60)' -draw 'rectangle 320,240 639,479' \
    -quality 100 "$1/$2.jpg"
}

# NAME.jpg: a 160x160 JPEG block of one colour, for a layer smaller than the screen.
picture_block_jpeg() {
  "$IM" -size 160x160 xc:'rgb(228,138,20)' -quality 100 "$1/$2.jpg"
}

# person.bmp: a figure on white, 200x320 (8-bit palette): body, head, eyes, a black belt.
picture_person() {
  "$IM" -size 200x320 xc:white +antialias \
    -fill 'rgb(200,72,88)' -draw 'rectangle 40,100 159,319' \
    -fill 'rgb(240,208,176)' -draw 'rectangle 60,20 139,99' \
    -fill 'rgb(40,40,40)' -draw 'rectangle 80,50 89,59' -draw 'rectangle 110,50 119,59' \
    -fill black -draw 'rectangle 40,200 159,209' \
    -type Palette BMP3:"$1/person.bmp"
}

# leaves.bmp: the foreground, green bushes along the bottom on white (RLE8).
picture_leaves() {
  "$IM" -size 640x480 xc:white +antialias \
    -fill 'rgb(24,120,24)' -draw 'rectangle 0,400 179,479' -draw 'rectangle 500,420 639,479' \
    -fill 'rgb(56,168,40)' -draw 'rectangle 20,380 139,419' \
    -type Palette -compress RLE BMP3:"$1/leaves.bmp"
}

# sign.bmp: the front-most picture, a framed sign at the top right on white.
picture_sign() {
  "$IM" -size 640x480 xc:white +antialias \
    -fill 'rgb(120,72,16)' -draw 'rectangle 460,12 627,75' \
    -fill 'rgb(232,200,40)' -draw 'rectangle 466,18 621,69' \
    -type Palette BMP3:"$1/sign.bmp"
}

# stamp.bmp: for マスク: a red square with a white centre on black, 160x120.
picture_stamp() {
  "$IM" -size 160x120 xc:black +antialias \
    -fill 'rgb(216,32,32)' -draw 'rectangle 20,10 139,109' \
    -fill white -draw 'rectangle 60,40 99,79' \
    -type TrueColor BMP3:"$1/stamp.bmp"
}

# NAME.bmp: a 160x160 bitmap of one colour (the bitmap beside a JPEG of the same name).
picture_block_bmp() {
  "$IM" -size 160x160 xc:'rgb(16,16,16)' -type TrueColor BMP3:"$1/$2.bmp"
}

# bluecard.bmp: a card on blue, 200x160, for a blue mask colour.
picture_bluecard() {
  "$IM" -size 200x160 xc:'rgb(0,0,255)' +antialias \
    -fill white -draw 'rectangle 30,30 169,129' \
    -fill 'rgb(200,40,120)' -draw 'rectangle 60,60 139,99' \
    -type TrueColor BMP3:"$1/bluecard.bmp"
}
