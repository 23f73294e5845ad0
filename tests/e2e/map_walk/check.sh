# The hero's box corner after the black wall and after touching character 1, read from the
# state files (each value after its name and count line).
set -eu
out=$1
value() { tr -d '\r' <"$out/$1" | awk -v n="$2" '$0 == n { getline; getline; print; exit }'; }
[ "$(value black_state.txt map_C_hex_X)" = 68 ] || { echo "black: X is not 68"; exit 1; }
[ "$(value state.txt map_C_hex_X)" = 40 ] || { echo "touch: X is not 40"; exit 1; }
[ "$(value state.txt map_C_hex_Y)" = 168 ] || { echo "touch: Y is not 168"; exit 1; }
