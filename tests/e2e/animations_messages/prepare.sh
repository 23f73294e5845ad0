. "$(dirname "$0")/../animations.sh"
picture_strip "$1" && picture_faces "$1" && picture_lamps "$1"
