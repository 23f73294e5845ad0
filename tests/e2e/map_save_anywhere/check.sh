# The load brings back the frame of the moment of the save, characters, mirrored set and all,
# and the map goes on from there.
set -eu
out=$1
for f in before changed after walked; do [ -e "$out/$f.png" ] || { echo "$f.png missing"; exit 1; }; done
same() { [ "$(compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1 >/dev/null || true)" = 0 ]; }
same before after || { echo "after.png differs from before.png"; exit 1; }
! same before changed || { echo "the hero did not move before the load"; exit 1; }
! same after walked || { echo "the hero did not walk after the load"; exit 1; }
