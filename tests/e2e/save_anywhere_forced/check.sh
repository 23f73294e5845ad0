# The dialogue after the forced line follows the system screen.
set -eu
out=$1
cut -f 3 "$out/text.log" >"$out/texts.txt"
printf '%s\n' 前 システム画面です。 強制の後 | cmp - "$out/texts.txt" ||
  { echo "texts:"; cat "$out/texts.txt"; exit 1; }
