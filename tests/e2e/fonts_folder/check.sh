# The folder's message boxes, exactly and in order, and the font state of both dumps.
out=$1
status=0
boxes=$(awk '/^\[message box:/{inbox=1; next} /^\[answered/{inbox=0; print "--"; next} inbox' \
  "$out/stderr.log" | sed -n '/^●フォント\|のフォント組み込みに失敗しました$/,$p')
expected='●フォントファイルでのミス

「readme.txt」は
フォントファイルではありません
--
●フォントフォルダでのミス

「tumufont」内にはフォルダを作らないでください
「sub」
--
broken.TTF のフォント組み込みに失敗しました
--'
if [ "$boxes" != "$expected" ]; then
  echo "message boxes differ:"; echo "$boxes"; status=1
fi
# The value on the line after a state name (UTF-8).
value() { iconv -f CP932 -t UTF-8 "$1" | tr -d '\r' | awk -v n="$2" 'found{print; exit} $0==n{found=1}'; }
check() {
  local got
  got=$(value "$out/$1" "$2")
  [ "$got" = "$3" ] || { echo "$1: $2 is \"$got\", expected \"$3\""; status=1; }
}
check named.txt Font_name "つむぎゴシック"
check named.txt Add_fontF 1
check named.txt font_file_MAX 2
list=$(iconv -f CP932 -t UTF-8 "$out/named.txt" | tr -d '\r' | awk '/^font_file_list$/{getline; getline; print; getline; print; exit}')
[ "$list" = "broken.TTF
tsumugi.ttf" ] || { echo "font_file_list: $list"; status=1; }
check fixed.txt Font_name "ＭＳ ゴシック"
exit $status
