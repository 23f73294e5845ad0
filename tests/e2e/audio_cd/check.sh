# The tracks of the "cd" folder play sample for sample: track 1 alone (from 1 to 2), the last
# track from its start to the end of the disc, replayed by the loop the tick after it stopped,
# until ＃CD止め.
set -eu
out=$1
check="/usr/bin/python3 $(dirname "$0")/../audio_check.py"
cd_dir=$out/source/cd
$check normalize "$out/audio.log" "$out/requests.log" "$out/game"
sox "$cd_dir/track01.flac" "$out/track01.wav"
sox "$cd_dir/Track02.flac" "$out/track02.wav"
$check match "$out/capture.wav" "$out/track01.wav" 1000 0
$check silent "$out/capture.wav" 1401 1603
for t in 1603 1903 2203; do $check match "$out/capture.wav" "$out/track02.wav" "$t" 0; done
$check prefix "$out/capture.wav" "$out/track02.wav" 2503 103 0
$check silent "$out/capture.wav" 2606 2809
$check state "$out/state.txt" cd_rupu 0 cd_Flg 0 cd_rupu_n 5
