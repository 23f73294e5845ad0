. "$(dirname "$0")/../pictures.sh"
picture_quarters_jpeg "$1" sky && picture_bands "$1" && mv "$1/bands.bmp" "$1/sky.bmp" &&
  picture_block_jpeg "$1" who && picture_block_bmp "$1" who &&
  picture_leaves "$1" && mv "$1/leaves.bmp" "$1/broken.bmp" &&
  printf '\377\330\377\340 this is not a picture' >"$1/broken.jpg"
