# The slot's variables, stack and line came back as written; its background corner shows; the
# game goes on at its line.
set -eu
out=$1
# The folders keep their Shift-JIS names on disk, beside the working snapshot the game made.
slot=$(/usr/bin/python3 -c 'import os,sys; print(os.fsdecode(os.path.join(sys.argv[1].encode(), "tumu_データ".encode("cp932"), "データ１".encode("cp932"), b"data")))' "$out/game")
cmp "$out/loaded_vars.txt" "$slot" || { echo "the slot did not load"; exit 1; }
corner=$(/usr/bin/convert "$out/loaded.png" -format '%[pixel:p{7,7}]' info:)
[ "$corner" = "srgb(255,0,0)" ] || [ "$corner" = "red" ] || { echo "corner is $corner"; exit 1; }
[ "$(tail -n 1 "$out/text.log" | cut -f 3)" = "続き" ] || { echo "the game did not go on"; exit 1; }
[ ! -s "$out/notice.log" ] || grep -qv '破損' "$out/notice.log" || { cat "$out/notice.log"; exit 1; }
