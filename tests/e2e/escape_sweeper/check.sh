# Escape quits through the quit path, which starts the sweeper: once the player has ended, the
# sweeper deletes av_deco0 ... av_deco899 files, and leaves av_deco900 and folders alone.
out=$1
for _ in $(seq 1 100); do
  [ -e "$out/game/av_deco5" ] || [ -e "$out/game/av_deco899" ] || break
  sleep 0.1
done
[ ! -e "$out/game/av_deco5" ] || { echo "av_deco5 was not swept"; exit 1; }
[ ! -e "$out/game/av_deco899" ] || { echo "av_deco899 was not swept"; exit 1; }
[ -e "$out/game/av_deco900" ] || { echo "av_deco900 must stay"; exit 1; }
[ -d "$out/game/av_deco7" ] || { echo "the folder av_deco7 must stay"; exit 1; }
