. "$(dirname "$0")/../cursors.sh"
picture_mark "$1" && picture_cursors "$1" &&
  printf 'BM not a picture' >"$1/broken.bmp" &&
  head -c 1000 "$1/arrow.bmp" >"$1/cut.bmp"
