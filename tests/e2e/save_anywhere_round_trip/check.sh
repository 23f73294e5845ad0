# The load brings back the picture, the state and the variables (stack and line) of the moment
# of the right click, and the looping MIDI music starts again.
set -eu
out=$1
for f in before after; do [ -e "$out/$f.png" ] || { echo "$f.png missing"; exit 1; }; done
diff=$(compare -metric AE "$out/before.png" "$out/after.png" null: 2>&1 >/dev/null || true)
[ "$diff" = "0" ] || { echo "after.png differs from before.png in $diff pixels"; exit 1; }
diff=$(compare -metric AE "$out/before.png" "$out/changed.png" null: 2>&1 >/dev/null || true)
[ "$diff" != "0" ] || { echo "the game did not change before the load"; exit 1; }
cmp "$out/before_state.txt" "$out/after_state.txt" || { echo "the state differs"; exit 1; }
cmp "$out/before_vars.txt" "$out/after_vars.txt" || { echo "the variables differ"; exit 1; }
! cmp -s "$out/before_vars.txt" "$out/changed_vars.txt" || { echo "the variables never changed"; exit 1; }
# The music plays three times: ＃ＭＩＤＩループ, the return after the save, the load (after
# ＃ＭＩＤＩ止め stopped it).
plays=$(grep -c $'\tplay MUSIC from 0\t0' "$out/audio.log" || true)
[ "$plays" = 3 ] || { echo "the music was played $plays times, not 3"; exit 1; }
stopped=$(grep -n $'\tclose MUSIC\t0' "$out/audio.log" | head -2 | tail -1 | cut -d: -f1)
last=$(grep -n $'\tplay MUSIC from 0\t0' "$out/audio.log" | tail -1 | cut -d: -f1)
[ "$last" -gt "$stopped" ] || { echo "no MIDI restart after the stop"; exit 1; }
# The slot holds the snapshot's files only; nothing of the swap is left.
slots=$(cd "$out/game/tumu_データ" && ls -A | sort | tr '\n' ' ')
[ "$slots" = "temp00 データ３ " ] || { echo "save folder holds: $slots"; exit 1; }
files=$(cd "$out/game/tumu_データ/データ３" && ls -A | sort | tr '\n' ' ')
[ "$files" = "data doko_sys pCharData pHaikei pMoji pMojiBack pZenkei " ] ||
  { echo "slot holds: $files"; exit 1; }
