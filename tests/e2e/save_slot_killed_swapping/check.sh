# The killed save left データ３ as the first save had it, whole, and nothing of the swap.
set -eu
out=$1
cmp "$out/first_vars.txt" "$out/loaded_vars.txt" || { echo "データ３ is not the first save"; exit 1; }
[ ! -s "$out/error2.log" ] || { echo "second run:"; cat "$out/error2.log"; exit 1; }
slots=$(cd "$out/game/tumu_データ" && ls -A | sort | tr '\n' ' ')
[ "$slots" = "temp00 データ３ " ] || { echo "save folder holds: $slots"; exit 1; }
files=$(cd "$out/game/tumu_データ/データ３" && ls -A | sort | tr '\n' ' ')
[ "$files" = "data doko_sys pCharData pMoji pMojiBack " ] || { echo "slot holds: $files"; exit 1; }
