# The movies of the case, written at test time by ffmpeg from its own sources: red for the
# first second, green for the second, blue for the third, with a tone, in the formats old
# games hold; and a text file named like a movie.
set -eu
mkdir -p "$1/mv"
cd "$1/mv"
movie() {  # NAME SIZE RATE FORMAT CODEC ARGUMENTS...
  name=$1 size=$2 rate=$3 format=$4
  shift 4
  ffmpeg -nostdin -v error -y \
    -f lavfi -i "color=c=red:s=$size:r=$rate:d=1" \
    -f lavfi -i "color=c=lime:s=$size:r=$rate:d=1" \
    -f lavfi -i "color=c=blue:s=$size:r=$rate:d=1" \
    -f lavfi -i "sine=frequency=440:duration=3:sample_rate=22050" \
    -filter_complex '[0][1][2]concat=n=3:v=1:a=0[v]' -map '[v]' -map 3 "$@" -f "$format" "$name"
}
movie mpeg1.mpg 160x120 25 mpeg -c:v mpeg1video -c:a mp2
movie cinepak.avi 160x120 15 avi -c:v cinepak -c:a pcm_s16le
movie msvideo1.avi 160x120 15 avi -c:v msvideo1 -pix_fmt rgb555le -c:a adpcm_ms
movie wmv.wmv 160x120 15 asf -c:v wmv2 -c:a wmav2
movie msmpeg4.avi 800x600 15 avi -c:v msmpeg4 -c:a libmp3lame
printf 'this is no movie\r\n' > broken.sa1
