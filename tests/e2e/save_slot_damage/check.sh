# The broken slots leave the game as it was (the variables and the line; the stack's return
# line is the right click's own); データ４ goes back to the list; データ１ loads.
set -eu
out=$1
same() {
  cmp <(sed '/^start\.st1\r$/{n;d}' "$out/$1") <(sed '/^start\.st1\r$/{n;d}' "$out/$2")
}
same run2_vars.txt after2_vars.txt || { echo "データ２ changed the game"; exit 1; }
same run2_vars.txt after4_vars.txt || { echo "データ４ changed the game"; exit 1; }
same saved_vars.txt after1_vars.txt || { echo "データ１ did not load"; exit 1; }
same saved_vars.txt after3_vars.txt || { echo "データ３ changed the game"; exit 1; }
# Four loads open the list through the menu; データ４ went back to the list itself (its label
# stands after the list's text), where "ロードをやめる" and "ゲーム画面に戻る" then led back.
lists=$(grep -c 'ロードするファイルを選んで下さい。' "$out/text2.log" || true)
[ "$lists" = 4 ] || { echo "the load list was opened $lists times, not 4"; exit 1; }
[ "$(wc -l <"$out/error2.log")" = 1 ] || { echo "second run:"; cat "$out/error2.log"; exit 1; }
grep -q $'\tこのデータは現在のゲームデータではありません\t.*tumu_データ\\\\データ３\\\\data$' \
  "$out/error2.log" || { echo "no refusal of データ３:"; cat "$out/error2.log"; exit 1; }
