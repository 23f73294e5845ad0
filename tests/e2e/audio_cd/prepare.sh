# The disc of the case, written at test time: two short tracks that sox encodes as FLAC in the
# game's "cd" folder.
set -eu
mkdir -p "$1/cd"
cd "$1/cd"
sox -q -n -r 44100 -c 2 -b 16 track01.flac synth 0.4 sine 392 gain -9
sox -q -n -r 44100 -c 2 -b 16 Track02.flac synth 0.3 sine 587 gain -9
