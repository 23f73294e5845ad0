# The strips of the click-mark and cursor cases, drawn at test time by ImageMagick (the
# pictures of the picture cases come from pictures.sh). Sourced by a case's prepare.sh; each
# function writes one file into the folder given as $1. 640x160 strips on white (the mask
# colour), one frame every 210 pixels; drawn without antialiasing.

. "$(dirname "${BASH_SOURCE[0]}")/pictures.sh"

# mark.bmp: the click mark, 80x80 frames: a red, a green and a blue square with one, two and
# three black bars, so that each frame tells its number.
picture_mark() {
  "$IM" -size 640x160 xc:white +antialias \
    -fill 'rgb(224,32,32)' -draw 'rectangle 8,8 71,71' \
    -fill 'rgb(32,192,32)' -draw 'rectangle 218,8 281,71' \
    -fill 'rgb(32,64,224)' -draw 'rectangle 428,8 491,71' \
    -fill black -draw 'rectangle 16,16 23,63' \
    -draw 'rectangle 226,16 233,63' -draw 'rectangle 238,16 245,63' \
    -draw 'rectangle 436,16 443,63' -draw 'rectangle 448,16 455,63' -draw 'rectangle 460,16 467,63' \
    -type TrueColor BMP3:"$1/mark.bmp"
}

# Frame k (0, 1, 2) of a 210x160 cursor at x = 210k: four quarters in four colours, one to
# three black bars in the top-left quarter telling the frame's number.
cursor_frames() {
  local out=$1 a=$2 b=$3 c=$4 d=$5
  local draw=()
  for k in 0 1 2; do
    local x=$((210 * k))
    draw+=(-fill "$a" -draw "rectangle $x,0 $((x + 104)),79"
      -fill "$b" -draw "rectangle $((x + 105)),0 $((x + 209)),79"
      -fill "$c" -draw "rectangle $x,80 $((x + 104)),159"
      -fill "$d" -draw "rectangle $((x + 105)),80 $((x + 209)),159")
    for n in $(seq 0 "$k"); do
      draw+=(-fill black -draw "rectangle $((x + 10 + 14 * n)),10 $((x + 17 + 14 * n)),60")
    done
  done
  "$IM" -size 640x160 xc:white +antialias "${draw[@]}" -type TrueColor BMP3:"$out"
}

# arrow.bmp: the normal cursor (warm quarters); wait.bmp: the waiting cursor (cool quarters).
picture_cursors() {
  cursor_frames "$1/arrow.bmp" 'rgb(240,200,40)' 'rgb(240,120,40)' 'rgb(200,40,160)' 'rgb(120,40,40)'
  cursor_frames "$1/wait.bmp" 'rgb(40,200,200)' 'rgb(40,120,240)' 'rgb(120,200,80)' 'rgb(40,40,120)'
}
