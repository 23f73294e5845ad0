. "$(dirname "$0")/../pictures.sh"
picture_bands "$1" && picture_person "$1" && picture_stamp "$1" && picture_leaves "$1"
