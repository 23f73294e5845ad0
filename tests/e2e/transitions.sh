# The pictures of the transition cases, drawn at test time by ImageMagick (the picture cases'
# ones come from pictures.sh). Sourced by a case's prepare.sh; each function writes one file
# into the folder given as $1. Drawn without antialiasing; white is the mask colour.

. "$(dirname "${BASH_SOURCE[0]}")/pictures.sh"

# dusk.bmp: the new background of the overlaps and the wipe, a purple sky over a dark hill.
picture_dusk() {
  "$IM" -size 640x480 xc:'rgb(88,40,120)' +antialias \
    -fill 'rgb(160,72,120)' -draw 'rectangle 0,200 639,279' \
    -fill 'rgb(232,152,64)' -draw 'circle 480,260 480,220' \
    -fill 'rgb(24,32,24)' -draw 'rectangle 0,300 639,479' \
    -type TrueColor BMP3:"$1/dusk.bmp"
}

# figure.bmp: the new person, a blue figure on white, 160x240.
picture_figure() {
  "$IM" -size 160x240 xc:white +antialias \
    -fill 'rgb(40,80,200)' -draw 'rectangle 20,80 139,239' \
    -fill 'rgb(248,224,192)' -draw 'rectangle 40,10 119,79' \
    -fill 'rgb(16,16,64)' -draw 'rectangle 60,40 69,49' -draw 'rectangle 90,40 99,49' \
    -type Palette BMP3:"$1/figure.bmp"
}

# wipe1.bmp … wipe3.bmp: the wipe's masks on black, each uncovering (white) one more third of
# the screen from the left; wipe1 also has a grey square, which shows as it is.
picture_wipe_masks() {
  "$IM" -size 640x480 xc:black +antialias \
    -fill white -draw 'rectangle 0,0 213,479' \
    -fill 'rgb(128,128,128)' -draw 'rectangle 400,160 519,279' \
    -type TrueColor BMP3:"$1/wipe1.bmp"
  "$IM" -size 640x480 xc:black +antialias \
    -fill white -draw 'rectangle 0,0 426,479' \
    -type TrueColor BMP3:"$1/wipe2.bmp"
  "$IM" -size 640x480 xc:black +antialias \
    -fill white -draw 'rectangle 0,0 639,479' -fill black -draw 'rectangle 600,440 639,479' \
    -type TrueColor BMP3:"$1/wipe3.bmp"
}
