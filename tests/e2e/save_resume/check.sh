# The save file the game wrote goes beside the other outputs, so it is compared with expect/;
# nothing else is left in the game folder.
out=$1
cp "$out/game/save1.txt" "$out/save1.txt" || { echo "save1.txt was not written"; exit 1; }
left=$(cd "$out/game" && ls -A | sort | tr '\n' ' ')
[ "$left" = "ko.st1 save1.txt start.st1 " ] || { echo "game folder holds: $left"; exit 1; }
