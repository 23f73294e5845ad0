. "$(dirname "$0")/../cursors.sh"
picture_bands "$1" && picture_mark "$1"
