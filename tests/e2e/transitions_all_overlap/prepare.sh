. "$(dirname "$0")/../transitions.sh"
picture_bands "$1" && picture_person "$1" && picture_leaves "$1" && picture_sign "$1" &&
  picture_dusk "$1"
