. "$(dirname "$0")/../cursors.sh"
picture_mark "$1" && picture_cursors "$1" &&
  printf 'BM not a picture' >"$1/broken.bmp" &&
  head -c 1000 "$1/arrow.bmp" >"$1/cut.bmp" &&
  "$IM" -size 1000x480 xc:'rgb(64,112,184)' -type TrueColor BMP3:"$1/wide.bmp"
