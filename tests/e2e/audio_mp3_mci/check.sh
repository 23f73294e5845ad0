# MCI mode: the system's MPEG device plays the copy under the alias "MP3"; the loop opens and
# plays it again when it reports "stopped"; ＃ＭＰ３止め closes it. A file it cannot play shows
# the support notice (and its beep) once; the second failure is silent and the loop stays off.
set -eu
out=$1
check="/usr/bin/python3 $(dirname "$0")/../audio_check.py"
$check normalize "$out/audio.log" "$out/requests.log" "$out/game"
$check sound "$out/capture.wav" 1010 1700
$check sound "$out/capture.wav" 1810 2500
$check silent "$out/capture.wav" 3004 3206
$check sound "$out/capture.wav" 3206 3300
$check silent "$out/capture.wav" 3607 3700
$check state "$out/state.txt" MP3_rupu 0 MP3_rupu_n 'tune.sp3' MP3_rupu_fname notmp3
