# MCI mode: the system's MPEG device plays the copy under the alias "MP3"; the loop opens and
# plays it again when it reports "stopped"; ＃ＭＰ３止め closes it. A file it cannot play shows
# the support notice (and its beep) once; the second failure is silent and the loop stays off.
# The device is libmpg123: each play is its float decode of the file sample for sample, as the
# mpg123 program decodes it, from the tick of the play on.
set -eu
out=$1
check="/usr/bin/python3 $(dirname "$0")/../audio_check.py"
mpg123 -q -e f32 -s "$out/source/tune.mp3" >"$out/tune.f32"
$check f32 "$out/tune.f32" 2 "$out/tune.wav"
$check normalize "$out/audio.log" "$out/requests.log" "$out/game"
$check sound "$out/capture.wav" 1010 1700
$check sound "$out/capture.wav" 1810 2500
# the loop's first two plays whole, the third until ＃ＭＰ３止め at 3003
$check match "$out/capture.wav" "$out/tune.wav" 1000 0
$check match "$out/capture.wav" "$out/tune.wav" 1800 0
$check prefix "$out/capture.wav" "$out/tune.wav" 2600 402 0
$check silent "$out/capture.wav" 3004 3206
$check sound "$out/capture.wav" 3206 3300
$check silent "$out/capture.wav" 3607 3700
$check state "$out/state.txt" MP3_rupu 0 MP3_rupu_n 'tune.sp3' MP3_rupu_fname notmp3
