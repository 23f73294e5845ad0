# The sounds of the case, made at test time by sox: 44.1 kHz 16-bit stereo, which the player
# mixes unchanged. "two words" has a blank in its name; "broken" exists but is no wave file.
set -eu
mkdir -p "$1/se"
cd "$1/se"
sox -q -n -r 44100 -c 2 -b 16 beep.wav synth 0.3 sine 880 gain -9
sox -q -n -r 44100 -c 2 -b 16 long.wav synth 1.0 sine 330 gain -9
sox -q -n -r 44100 -c 2 -b 16 loop.wav synth 0.25 sine 523 gain -12
sox -q -n -r 44100 -c 2 -b 16 "two words.wav" synth 0.2 sine 660 gain -9
printf 'no RIFF here\n' > broken.wav
