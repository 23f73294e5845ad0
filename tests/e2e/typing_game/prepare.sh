# The background and the key sounds (sox: a short tick and a low buzz).
. "$(dirname "$0")/../pictures.sh"
picture_bands "$1"
set -eu
mkdir -p "$1/se"
sox -q -n -r 44100 -c 2 -b 16 "$1/se/hit.wav" synth 0.05 sine 1200 gain -9
sox -q -n -r 11025 -c 1 -b 8 "$1/se/miss.wav" synth 0.1 square 200 gain -12
