. "$(dirname "$0")/../pictures.sh"
picture_bands "$1"
# map.bmp: the colour map, red on the left, blue on the right, a white strip at the bottom.
"$IM" -size 640x480 xc:'rgb(230,20,20)' +antialias \
  -fill 'rgb(20,20,230)' -draw 'rectangle 320,0 639,399' \
  -fill white -draw 'rectangle 0,400 639,479' \
  -type TrueColor BMP3:"$1/map.bmp"
# inn.bmp: the hover picture of the red option, a gold house on white (transparent).
"$IM" -size 640x480 xc:white +antialias \
  -fill 'rgb(232,184,40)' -draw 'rectangle 60,120 260,300' \
  -fill 'rgb(120,72,24)' -draw 'rectangle 140,220 180,300' \
  -type TrueColor BMP3:"$1/inn.bmp"
# door.wav: a short click.
/usr/bin/python3 - "$1/door.wav" <<'PY'
import sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(22050)
    w.writeframes(b"\x00\x40\x00\xc0" * 400)
PY
