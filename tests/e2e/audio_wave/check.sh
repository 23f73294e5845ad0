# The wave sounds sound sample for sample as sox wrote them: a one-shot whole, one cut off by
# the next, the loop without gaps; after a one-shot stopped it, the loop starts from its top
# on the next tick, mixed with the one-shot. A file the device cannot open leaves no flag set
# (the tick's failing status query clears it); ＃音止め silences both channels. A name with a
# blank stands unquoted in the open command and plays.
set -eu
out=$1
check="/usr/bin/python3 $(dirname "$0")/../audio_check.py"
se=$out/source/se
$check normalize "$out/audio.log" "$out/requests.log" "$out/game"
$check match "$out/capture.wav" "$se/beep.wav" 1001 0
$check prefix "$out/capture.wav" "$se/long.wav" 1504 203 0
$check match "$out/capture.wav" "$se/beep.wav" 1707 0
$check silent "$out/capture.wav" 2007 2313
sox "$se/loop.wav" "$se/loop.wav" "$se/loop.wav" "$out/loop3.wav"
$check prefix "$out/capture.wav" "$out/loop3.wav" 2313 603 0
$check mixed "$out/capture.wav" 300 "$se/beep.wav" 2916 "$out/loop3.wav" 2917
$check sound "$out/capture.wav" 3216 3519
$check silent "$out/capture.wav" 3519 3822
$check match "$out/capture.wav" "$se/two words.wav" 3822 0
$check silent "$out/capture.wav" 4023 4226
$check state "$out/broken_state.txt" oto_Flg 0 oto_rupu 0
$check state "$out/state.txt" oto_Flg 0 oto_rupu 0 ura_muonn 1 oto_rupu_n 'se\loop.sw1' \
  oto_rupu_fname 'se\loop'
