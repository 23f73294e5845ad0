# Every moving picture came back from its file (no damage notice) and runs again.
set -eu
out=$1
state() { /usr/bin/python3 - "$1" "$2" <<'PY'
import sys
lines = open(sys.argv[1], "rb").read().split(b"\r\n")
print(lines[lines.index(sys.argv[2].encode()) + 1].decode())
PY
}
for name in scr1_s hyo_BuAni_1 BuAni_1_s ani_s ZenAni_s Kle_M_s; do
  before=$(state "$out/before_state.txt" $name)
  after=$(state "$out/after_state.txt" $name)
  [ "$before" = 1 ] && [ "$after" = 1 ] || { echo "$name: $before before, $after after"; exit 1; }
done
