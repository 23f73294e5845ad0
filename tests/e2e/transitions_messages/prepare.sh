. "$(dirname "$0")/../transitions.sh"
picture_person "$1" && "$IM" -size 64x48 xc:white -type TrueColor BMP3:"$1/m.bmp" &&
  printf 'BM not a picture' >"$1/broken.bmp"
