# A wide picture to scroll, an undecodable JPEG and a bitmap file cut inside its header.
. "$(dirname "$0")/../pictures.sh"
"$IM" -size 1000x480 xc:'rgb(64,112,184)' -type TrueColor BMP3:"$1/wide.bmp" || exit 1
head -c 300 /dev/zero | tr '\0' 'j' >"$1/broken.jpg"
head -c 30 "$1/wide.bmp" >"$1/cut.bmp"
