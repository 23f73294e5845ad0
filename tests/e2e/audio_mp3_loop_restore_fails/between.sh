# The music is spoilt between the runs: the file is there, but holds no MPEG audio.
set -eu
for f in "$1"/game/tune.*; do printf 'no music in here\n' >"$f"; done
