# The pictures of the map cases, drawn at test time by ImageMagick. Sourced by a case's
# prepare.sh; each function writes one file into the folder given as $1. White is the mask
# colour, so the sprites' white corners are transparent.

IM=/usr/bin/convert

# town.bmp: the colour map. A black wall right of the hero's start (columns 100-119), a red
# wall on its left (columns 20-39), a blue strip below it (rows 140-170, columns 0-99).
map_town() {
  "$IM" -size 640x480 xc:white +antialias \
    -fill black -draw 'rectangle 100,80 119,139' \
    -fill 'rgb(230,20,20)' -draw 'rectangle 20,80 39,139' \
    -fill 'rgb(20,20,230)' -draw 'rectangle 0,140 99,170' \
    -type TrueColor BMP3:"$1/town.bmp"
}

# NAME.bmp: a 32x32 sprite, a coloured body with white corners.
map_sprite() {
  "$IM" -size 32x32 xc:white +antialias \
    -fill "$3" -draw 'rectangle 4,0 27,31' -fill black -draw 'rectangle 8,6 23,9' \
    -type TrueColor BMP3:"$1/$2.bmp"
}

# pasture.bmp: a dark-green field with a black border for the walkers, the background picture.
map_pasture() {
  "$IM" -size 640x480 xc:'rgb(48,96,40)' +antialias \
    -fill 'rgb(72,128,56)' -draw 'rectangle 40,40 599,439' \
    -type TrueColor BMP3:"$1/pasture.bmp"
}

# field.bmp: the colour map of the chase, white with a red floor (rows 400-479).
map_field() {
  "$IM" -size 640x480 xc:white +antialias \
    -fill 'rgb(230,20,20)' -draw 'rectangle 0,400 639,479' \
    -type TrueColor BMP3:"$1/field.bmp"
}
