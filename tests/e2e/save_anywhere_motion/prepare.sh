# The pictures of the scroll, animation and click-mark cases.
set -eu
bash "$(dirname "$0")/../scrolls/prepare.sh" "$1"
. "$(dirname "$0")/../animations.sh"
picture_strip "$1" && picture_faces "$1" && picture_lamps "$1"
. "$(dirname "$0")/../cursors.sh"
picture_mark "$1"
