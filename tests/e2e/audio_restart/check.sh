# The restart after the start scenario ran out stops the wave loop and the CD and forgets them;
# the MP3 and MIDI loops keep playing and looping.
set -eu
out=$1
check="/usr/bin/python3 $(dirname "$0")/../audio_check.py"
$check normalize "$out/audio.log" "$out/requests.log" "$out/game"
$check sound "$out/capture.wav" 1520 2990
$check state "$out/state.txt" oto_rupu 0 cd_rupu 0 cd_Flg 0 cd_rupu_n 0 MIDI_rupu 1 MP3_rupu 1
