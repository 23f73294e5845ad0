# Nothing is written outside the game folder, the save inside it is; the game folder's full path
# in the messages differs between build folders.
out=$1
game=$(realpath "$out/game") || exit 1
[ ! -e "$out/escape.txt" ] || { echo "escape.txt was written outside the game folder"; exit 1; }
[ ! -e /tmp/tsumugi_escape.txt ] || { echo "/tmp/tsumugi_escape.txt was written"; exit 1; }
[ -f "$out/game/inside.txt" ] || { echo "inside.txt was not written"; exit 1; }
sed -i "s|$game|GAME|g" "$out/error.log"
