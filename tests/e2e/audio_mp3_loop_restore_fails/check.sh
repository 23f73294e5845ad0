# The restore could not open the spoilt music: reported once (expect/error2.log), not at every
# tick after the page was clicked away, and the loop stays wanted for the next ＃ＭＰ３ or restore.
set -eu
out=$1
check="/usr/bin/python3 $(dirname "$0")/../audio_check.py"
$check state "$out/state2.txt" MP3_rupu 1 MP3_rupu_fname tune
