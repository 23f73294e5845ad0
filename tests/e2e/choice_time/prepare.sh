. "$(dirname "$0")/../pictures.sh"
picture_bands "$1"
