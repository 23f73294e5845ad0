. "$(dirname "$0")/../transitions.sh"
picture_bands "$1" && picture_person "$1" && picture_dusk "$1" && picture_figure "$1" &&
  picture_wipe_masks "$1"
