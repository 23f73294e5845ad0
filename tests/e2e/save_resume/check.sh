# The save file the game wrote goes beside the other outputs, so it is compared with expect/.
out=$1
cp "$out/game/save1.txt" "$out/save1.txt" || { echo "save1.txt was not written"; exit 1; }
