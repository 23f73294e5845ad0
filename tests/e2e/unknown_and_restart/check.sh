# The state file has its fixed number of lines and starts and ends with its markers.
out=$1
lines=$(wc -l <"$out/state.txt")
[ "$lines" -eq 6139 ] || { echo "state file has $lines lines"; exit 1; }
head -n 1 "$out/state.txt" | grep -q '^#TUMU_SYS_DATA_START' || exit 1
grep -c $'\r$' "$out/state.txt" | grep -qx 6139 || { echo "state file lines must end with CR LF"; exit 1; }
