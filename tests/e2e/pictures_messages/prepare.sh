. "$(dirname "$0")/../pictures.sh"
picture_person "$1"
