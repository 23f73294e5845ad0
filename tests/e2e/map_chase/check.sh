# After the red floor the map has ended with the hero gone; after the ＃ＧＯ it has ended too.
set -eu
out=$1
value() { tr -d '\r' <"$out/$1" | awk -v n="$2" '$0 == n { getline; print; exit }'; }
item() { tr -d '\r' <"$out/$1" | awk -v n="$2" '$0 == n { getline; getline; print; exit }'; }
[ "$(value ended.txt map_mode_f)" = 0 ] || { echo "the map still runs after the hero went"; exit 1; }
[ "$(item ended.txt hyo_map_char_f)" = 0 ] || { echo "the hero is still there"; exit 1; }
[ "$(value gone_state.txt map_mode_f)" = 0 ] || { echo "the map still runs after the jump"; exit 1; }
