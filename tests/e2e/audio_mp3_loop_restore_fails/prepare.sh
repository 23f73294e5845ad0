# The music of the case, made at test time: a 1.5 s tone that lame encodes.
set -eu
cd "$1"
sox -q -n -r 44100 -c 2 tone.wav synth 1.5 sine 440 gain -6
lame --quiet -b 128 tone.wav tune.mp3
rm tone.wav
