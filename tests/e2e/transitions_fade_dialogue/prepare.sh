. "$(dirname "$0")/../transitions.sh"
picture_bands "$1" && picture_person "$1"
