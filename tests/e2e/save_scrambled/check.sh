# The save file is stored scrambled (every byte exclusive-or 0x1B, line ends included); its
# plain form goes beside the other outputs to be compared with expect/. The staging files are gone.
out=$1
save="$out/game/save.dat"
[ -f "$save" ] || { echo "save.dat was not written"; exit 1; }
if head -c 2 "$save" | od -An -tx1 | grep -q '81 7c'; then echo "save.dat is stored plain"; exit 1; fi
perl -0777 -pe '$_ ^= chr(0x1B) x length' "$save" >"$out/save.txt" || exit 1
left=$(cd "$out/game" && ls -A | sort | tr '\n' ' ')
[ "$left" = "save.dat start.st1 tumu.ini " ] || { echo "game folder holds: $left"; exit 1; }
