. "$(dirname "$0")/../pictures.sh"
picture_bands "$1" && picture_sign "$1"
