# The own decoder plays each file's audio data sample for sample as tsumugi-mpeg-decode decodes
# the stream: nothing of the tags or the chunks around it, no frame lost at the end. The loop
# starts again at the tick after the music has played out; the stop silences it at once.
set -eu
out=$1
check="/usr/bin/python3 $(dirname "$0")/../audio_check.py"
"$TSUMUGI_TOOLS_DIR/tsumugi-mpeg-decode" "$out/source/tune.mp3" "$out/tune.wav" >/dev/null
$check normalize "$out/audio.log" "$out/requests.log" "$out/game"
opens=($($check times "$out/audio.log" waveOutOpen))
[ "${opens[*]}" = "1000 3003 5006 7009 8577 10145" ] || { echo "devices opened at ${opens[*]}"; exit 1; }
# tune, tagged, riff, and the loop twice whole
for t in "${opens[@]:0:5}"; do $check match "$out/capture.wav" "$out/tune.wav" "$t" 0; done
# the third time round until ＃ＭＰ３止め at 10512, then silence until the first error page
$check prefix "$out/capture.wav" "$out/tune.wav" 10145 366 0
$check silent "$out/capture.wav" 10513 10810
$check state "$out/state.txt" MP3_rupu 0 MP3_rupu_n tune.sp3 MP3_rupu_fname notmp3
