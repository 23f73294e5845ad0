# データ１ loses its dialogue layer, データ２ its state file, データ４ its variables; データ３
# gets the variables of another game (another variable name).
set -eu
saves="$1/game/tumu_データ"
rm "$saves/データ１/pMoji" "$saves/データ２/doko_sys" "$saves/データ４/data"
/usr/bin/python3 - "$saves/データ３/data" <<'PY'
import sys
path = sys.argv[1]
data = open(path, "rb").read()
hp = "ＨＰ".encode("cp932")
assert hp in data
open(path, "wb").write(data.replace(hp, "ＭＰ".encode("cp932")))
PY
