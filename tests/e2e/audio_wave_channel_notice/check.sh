# The path form ran after the notice.
set -eu
/usr/bin/python3 "$(dirname "$0")/../audio_check.py" state "$1/state.txt" mp3_path 'music\'
