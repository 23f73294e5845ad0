#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks the tree: the programs run from there, and
# their man pages, the desktop entry and its icon are where a desktop and man look for them.
#   install_tree.sh CMAKE BUILD_DIR OUT_DIR VERSION
set -u
cmake=$1
build=$2
out=$3
version=$4
rm -rf "$out"
mkdir -p "$out"
prefix=$out/prefix
if ! "$cmake" --install "$build" --prefix "$prefix" >"$out/install.log" 2>&1; then
  echo "cmake --install failed:"; cat "$out/install.log"; exit 1
fi
status=0
fail() { echo "$*"; status=1; }

for entry in tsumugi:6 tsumugi-pack:1 tsumugi-mpeg-decode:1; do
  program=${entry%%:*}
  section=${entry##*:}
  got=$("$prefix/bin/$program" --version 2>&1) || fail "$program --version failed: $got"
  [ "$got" = "$program $version" ] || fail "installed $program says \"$got\""
  page=$prefix/share/man/man$section/$program.$section
  if [ ! -f "$page" ]; then
    fail "no man page $page"
  elif ! grep -q "^\.TH .*\"tsumugi $version\"" "$page"; then
    fail "$page does not carry the version in its header"
  fi
done

desktop=$prefix/share/applications/tsumugi.desktop
if [ ! -f "$desktop" ]; then
  fail "no desktop entry"
else
  desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $desktop"
  grep -qx 'Exec=tsumugi %f' "$desktop" || fail "the desktop entry does not open a folder with tsumugi"
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon \"$icon\""
fi

[ $status = 0 ] && echo "install tree is complete: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
exit $status
