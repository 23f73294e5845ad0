. "$(dirname "$0")/../cursors.sh"
picture_mark "$1" && picture_cursors "$1"
