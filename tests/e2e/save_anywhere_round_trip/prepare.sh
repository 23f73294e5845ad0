# The case's pictures and music, made at test time.
set -eu
. "$(dirname "$0")/../pictures.sh"
picture_bands "$1" && picture_person "$1" && picture_sign "$1"
bash "$(dirname "$0")/../audio_midi/prepare.sh" "$1"
