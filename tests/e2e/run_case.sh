#!/usr/bin/env bash
# Runs one end-to-end case: packs its game folder, plays it headless with its script and
# compares what the run wrote with the case's expect/ folder.
#   run_case.sh TSUMUGI TSUMUGI_PACK CASE_DIR OUT_DIR
# Case folder: game/ (plain source game), script.txt, optional args (extra player options on
# one line), optional prepare.sh (run as `prepare.sh DIR` on a copy of game/ before packing, to
# make the case's pictures and sounds), optional env (VAR=VALUE words for the first run),
# optional script2.txt (a second run of the same game folder afterwards, with args2 if given;
# between.sh runs as `between.sh OUT_DIR` before it; its error log error2.log, its exit code exit_code2 against expect/exit_code2, default 0),
# optional check.sh (run as `check.sh OUT_DIR` after the player,
# must exit 0),
# expect/ (error.log, exit_code, and any file the script writes: PNGs compare pixel for pixel,
# everything else byte for byte).
# With TSUMUGI_UPDATE_EXPECT=1 the outputs are copied into expect/ instead (review them by eye).
set -u
player=$1
packer=$2
case_dir=$3
out=$4

rm -rf "$out"
mkdir -p "$out"
source_dir="$case_dir/game"
if [ -f "$case_dir/prepare.sh" ]; then
  source_dir="$out/source"
  cp -R "$case_dir/game" "$source_dir"
  if ! bash "$case_dir/prepare.sh" "$source_dir" >"$out/prepare.log" 2>&1; then
    echo "e2e: prepare.sh failed:"; cat "$out/prepare.log"; exit 1
  fi
fi
if ! "$packer" pack "$source_dir" "$out/game" >"$out/pack.log" 2>&1; then
  echo "e2e: packing failed:"; cat "$out/pack.log"; exit 1
fi

args=()
if [ -f "$case_dir/args" ]; then
  read -r -a args <"$case_dir/args"
fi

env_words=()
if [ -f "$case_dir/env" ]; then
  read -r -a env_words <"$case_dir/env"
fi

cd "$out" || exit 1
env "${env_words[@]}" timeout 300 "$player" --headless --script "$case_dir/script.txt" \
  --error-log error.log --max-ticks 5000000 "${args[@]}" game >stdout.log 2>stderr.log
code=$?
echo "$code" >exit_code
code2=0
if [ -f "$case_dir/script2.txt" ]; then
  if [ -f "$case_dir/between.sh" ] && ! bash "$case_dir/between.sh" "$out" >between.log 2>&1; then
    echo "e2e: between.sh failed:"; cat between.log; exit 1
  fi
  args2=()
  if [ -f "$case_dir/args2" ]; then
    read -r -a args2 <"$case_dir/args2"
  fi
  timeout 300 "$player" --headless --script "$case_dir/script2.txt" --error-log error2.log \
    --max-ticks 5000000 "${args2[@]}" game >stdout2.log 2>stderr2.log
  code2=$?
  echo "$code2" >exit_code2
fi

status=0
# check.sh finds the build's tools (tsumugi-mpeg-decode, ...) here.
TSUMUGI_TOOLS_DIR=$(cd "$(dirname "$player")" && pwd)
export TSUMUGI_TOOLS_DIR
if [ -f "$case_dir/check.sh" ]; then
  if ! bash "$case_dir/check.sh" "$out"; then
    echo "e2e: check.sh failed"; status=1
  fi
fi

if [ "${TSUMUGI_UPDATE_EXPECT:-0}" = "1" ]; then
  mkdir -p "$case_dir/expect"
  for f in "$case_dir"/expect/*; do
    [ -e "$f" ] || continue
    name=$(basename "$f")
    [ -e "$out/$name" ] && cp "$out/$name" "$f"
  done
  [ -e "$case_dir/expect/error.log" ] || cp error.log "$case_dir/expect/error.log"
  echo "e2e: expectations updated in $case_dir/expect"
  exit 0
fi

expected_code=0
[ -f "$case_dir/expect/exit_code" ] && expected_code=$(tr -d '[:space:]' <"$case_dir/expect/exit_code")
if [ "$code" != "$expected_code" ]; then
  echo "e2e: exit code $code, expected $expected_code"; status=1
fi

expected_code2=0
[ -f "$case_dir/expect/exit_code2" ] && expected_code2=$(tr -d '[:space:]' <"$case_dir/expect/exit_code2")
if [ "$code2" != "$expected_code2" ]; then
  echo "e2e: second run's exit code $code2, expected $expected_code2"; status=1
fi

for f in "$case_dir"/expect/*; do
  [ -e "$f" ] || continue
  name=$(basename "$f")
  [ "$name" = "exit_code" ] && continue
  [ "$name" = "exit_code2" ] && continue
  if [ ! -e "$out/$name" ]; then
    echo "e2e: $name was not written"; status=1; continue
  fi
  case "$name" in
    *.png)
      diffpx=$(compare -metric AE "$f" "$out/$name" null: 2>&1 >/dev/null)
      if [ "$diffpx" != "0" ]; then
        echo "e2e: $name differs from the golden frame in $diffpx pixels"; status=1
      fi
      ;;
    *)
      if ! diff -u "$f" "$out/$name" >"$out/$name.diff"; then
        echo "e2e: $name differs:"; head -n 40 "$out/$name.diff"; status=1
      fi
      ;;
  esac
done

if [ $status -ne 0 ]; then
  echo "--- stderr ---"; tail -n 30 stderr.log
fi
exit $status
