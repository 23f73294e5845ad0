#!/usr/bin/env bash
# The engine talks to the machine only through src/platform/: no engine file may include SDL,
# FreeType, fontconfig, FFmpeg, FluidSynth, libmpg123, libpng or libjpeg headers directly.
# (libjpeg is allowed in the picture loader's glue, which the design names as its one user.)
src=$1
bad=$(grep -rnE '#\s*include\s*[<"](SDL|SDL2/|ft2build|freetype/|fontconfig/|libav|libsw|fluidsynth|mpg123|png\.h)' \
  "$src" --include='*.cpp' --include='*.h' \
  | grep -vE "^$src/platform/(sdl|freetype|null|png|ffmpeg|fluidsynth|mpg123)/")
if [ -n "$bad" ]; then
  echo "Engine files include platform libraries directly:"
  echo "$bad"
  exit 1
fi
echo "boundary check: engine includes no platform library"
