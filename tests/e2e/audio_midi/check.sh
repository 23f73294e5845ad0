# The sequencer plays the copy "MID_CPY" (named with the game folder's path); the loop opens it
# again once the sequencer reports "stopped"; ＃ＭＩＤＩ止め and ＃全音声オフ silence it, and the
# latter deletes the copy.
set -eu
out=$1
check="/usr/bin/python3 $(dirname "$0")/../audio_check.py"
$check normalize "$out/audio.log" "$out/requests.log" "$out/game"
if [ -f /usr/share/sounds/sf2/default-GM.sf2 ]; then
  $check sound "$out/capture.wav" 1010 1500
  $check sound "$out/capture.wav" 4550 4900
  $check sound "$out/capture.wav" 5510 5900
fi
$check silent "$out/capture.wav" 5005 5207
$check silent "$out/capture.wav" 6508 6600
$check state "$out/state.txt" MIDI_rupu 0 MIDI_rupu_n 'bgm\song.sm1' MIDI_rupu_fname 'bgm\song'
[ ! -e "$out/game/MID_CPY" ] || { echo "MID_CPY was left in the game folder"; exit 1; }
