# The font folder of the case, made at test time: a face renamed to a Japanese family with one
# glyph cut (fontTools), a text file, a folder, and a font file cut short.
set -e
dir=$1
tool="$(dirname "$0")/../../tools/make_test_font.py"
mkdir -p "$dir/tumufont/sub"
echo x >"$dir/tumufont/sub/x.txt"
/usr/bin/python3 "$tool" /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf \
  "$dir/tumufont/tsumugi.ttf" --family "つむぎゴシック" --cut "字"
echo "not a font" >"$dir/tumufont/readme.txt"
head -c 1000 /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf >"$dir/tumufont/broken.TTF"
