# The refusals name the file by the game folder's full path; it differs between build folders.
out=$1
game=$(realpath "$out/game") || exit 1
sed -i "s|$game|GAME|g" "$out/error.log"
