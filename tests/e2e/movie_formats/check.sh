# The movies' frames at their times: the mean colour of the whole picture and of its corners
# (the movies are lossy, so no golden frames); the text file's box went to stderr.
set -eu
out=$1
/usr/bin/python3 - "$out" <<'PY'
import sys
from PIL import Image
out = sys.argv[1]
def colour(img, box):
    px = list(img.crop(box).getdata())
    r, g, b = (sum(p[i] for p in px) / len(px) for i in range(3))
    for name, want in (("red", (255, 0, 0)), ("green", (0, 255, 0)), ("blue", (0, 0, 255))):
        if all(abs(v - w) < 70 for v, w in zip((r, g, b), want)):
            return name
    return "(%d, %d, %d)" % (r, g, b)
bad = 0
for i in range(1, 6):
    for name in ("red", "green", "blue"):
        img = Image.open("%s/m%d_%s.png" % (out, i, name)).convert("RGB")
        for box in ((0, 0, 640, 480), (0, 0, 8, 8), (632, 472, 640, 480)):
            got = colour(img, box)
            if got != name:
                print("movie %d at its %s second: %s in %s" % (i, name, got, box))
                bad = 1
sys.exit(bad)
PY
grep -q "ファイルを開けませんでした！" "$out/stderr.log"
grep -q "FATAL ERROR" "$out/stderr.log"
