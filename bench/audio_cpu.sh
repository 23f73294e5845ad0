#!/usr/bin/env bash
# Processor time the player uses while it makes sound in a real window (under Xvfb, SDL's dummy
# audio driver pulling the mix as a sound card would), beside a silent click wait: an MP3 loop,
# a MIDI loop, a ＃音ループ, a ＃音 once a second, each alone and all together, and the MP3 loop
# again through the system MPEG device (the start-up question answered No by xdotool). Prints a
# table in
# per cent of one core (the whole process, its main thread, SDL's audio thread) and, from the
# player's TSUMUGI_AUDIO_STATS line, the mean and longest time the audio callback took per
# period.
#   bench/audio_cpu.sh BUILD_DIR [SECONDS]
# SECONDS (default 10) is the length of each measurement, as in idle_cpu.sh. With
# AUDIO_CPU_KEEP=1 the generated games stay in the folder named on the first line.
set -u
build=${1:-build/bench}
seconds=${2:-10}
command -v xvfb-run >/dev/null || { echo "audio_cpu: xvfb-run missing, skipped"; exit 0; }
for cmd in sox lame python3; do
  command -v "$cmd" >/dev/null || { echo "audio_cpu: $cmd missing, skipped"; exit 0; }
done
work=$(mktemp -d)
[ -n "${AUDIO_CPU_KEEP:-}" ] && echo "work: $work" || trap 'rm -rf "$work"' EXIT

# The sounds, shared by every game: ten seconds of 128 kbit/s music (chords over pink noise, as
# in mpeg_decode_tool.sh), a ten-second MIDI piece of melody, chords and drums on three
# channels, a two-second wave loop and a short wave effect.
sounds=$work/sounds
mkdir -p "$sounds"
sox -q -n -r 44100 -c 2 -b 16 "$sounds/music.wav" synth 10 pinknoise synth 10 sine mix 220-880 \
  synth 10 sine mix 330 gain -6 || exit 1
lame --quiet -b 128 "$sounds/music.wav" "$sounds/tune.mp3" || exit 1
sox -q -n -r 44100 -c 2 -b 16 "$sounds/loop.wav" synth 2 sine 523 sine 659 gain -12 || exit 1
sox -q -n -r 44100 -c 2 -b 16 "$sounds/beep.wav" synth 0.3 sine 880 gain -9 || exit 1
python3 "$(dirname "$0")/write_midi.py" "$sounds/song.mid" 10 || exit 1

# make_game NAME SCENARIO [SETTINGS]: a packed game with the sounds whose start scenario is
# SCENARIO; SETTINGS are more lines of its settings file.
make_game() {
  local src=$work/$1/src
  mkdir -p "$src/se" "$src/bgm"
  cp "$sounds/tune.mp3" "$src/"
  cp "$sounds/loop.wav" "$sounds/beep.wav" "$src/se/"
  cp "$sounds/song.mid" "$src/bgm/"
  printf '＃ゲーム名\naudio bench\n＃注意オフ\n%s' "${3:-}" >"$src/tumu.ini"
  printf '＃音のパス\nse\\\n＃ＭＩＤＩのパス\nbgm\\\n%s\n' "$2" >"$src/start.txt"
  "$build/tsumugi-pack" pack "$src" "$work/$1/game" >/dev/null
}
mp3='＃ＭＰ３ループ
tune'
midi='＃ＭＩＤＩループ
song'
loop='＃音ループ
loop'
# A ＃音 a second, for ever; the silent wait loop is its reference.
every_second='＃ラベル
毎秒
＃音
beep
＃時間待ち
1000
＃ＧＯ
毎秒'
silent_second='＃ラベル
毎秒
＃時間待ち
1000
＃ＧＯ
毎秒'
make_game idle '＃クリック待ち' || exit 1
make_game mp3 "$mp3
＃クリック待ち" || exit 1
make_game midi "$midi
＃クリック待ち" || exit 1
make_game loop "$loop
＃クリック待ち" || exit 1
make_game silent_second "$silent_second" || exit 1
make_game every_second "$every_second" || exit 1
make_game mp3_mci "$mp3
＃クリック待ち" '＃ＭＰ３選択
' || exit 1
make_game together "$mp3
$midi
$loop
$every_second" || exit 1

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  player=$1 seconds=$2 work=$3
  hz=$(getconf CLK_TCK)
  export SDL_AUDIODRIVER=dummy TSUMUGI_AUDIO_STATS=1
  # Sums user and system time of /proc/PID/stat or /proc/PID/task/TID/stat.
  ticks() { awk "{print \$14 + \$15}" "$1"; }
  # SDL names its audio thread "SDLAudioP<N>".
  audio_tid() {
    local t
    for t in /proc/$1/task/*; do
      case "$(cat "$t/comm" 2>/dev/null)" in SDLAudio*) basename "$t"; return ;; esac
    done
  }
  idle=""
  printf "%-34s %8s %8s %8s %10s %18s\n" "what plays" "process" "main" "audio" "over idle" \
    "callback mean/max"
  # answer_no PID: answers the MP3 question of the player PID with Escape (its No button),
  # over the box window, which is the one window of the game that is not 640x480.
  answer_no() {
    local box=""
    for _ in $(seq 300); do
      box=$(xwininfo -root -tree 2>/dev/null | grep "\"audio bench\"" |
        grep -oE "[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+" | awk "NR % 2 == 1" | grep -v "^640x480+" | head -1)
      [ -n "$box" ] && break
      kill -0 "$1" 2>/dev/null || return 1
      sleep 0.1
    done
    [ -n "$box" ] || return 1
    local w h x y
    IFS="x+" read -r w h x y <<<"$box"
    sleep 0.3
    xdotool mousemove $((x + w / 2)) $((y + h / 2))
    sleep 0.2
    xdotool key Escape
  }
  measure() {
    "$player" --window "$work/$1/game" >/dev/null 2>"$work/$1.err" &
    local pid=$!
    if [ "${3:-}" = answer-no ] && ! answer_no $pid; then
      echo "$2: the MP3 question did not show"; kill $pid 2>/dev/null; wait $pid 2>/dev/null
      return
    fi
    sleep 2
    local tid p0 t0 a0=0 p1 t1 a1=0
    tid=$(audio_tid $pid)
    p0=$(ticks /proc/$pid/stat); t0=$(ticks /proc/$pid/task/$pid/stat)
    [ -n "$tid" ] && a0=$(ticks /proc/$pid/task/$tid/stat)
    sleep "$seconds"
    p1=$(ticks /proc/$pid/stat); t1=$(ticks /proc/$pid/task/$pid/stat)
    [ -n "$tid" ] && a1=$(ticks /proc/$pid/task/$tid/stat)
    kill $pid; wait $pid 2>/dev/null
    local process
    process=$(awk -v p="$((p1 - p0))" -v hz="$hz" -v s="$seconds" "BEGIN { print p * 100 / hz / s }")
    [ -z "$idle" ] && idle=$process
    local stats
    stats=$(sed -n "s/.*audio callback: \([0-9.]*\) us mean, \([0-9.]*\) us max.*/\1\/\2 us/p" \
      "$work/$1.err" | tail -n 1)
    awk -v what="$2" -v p="$process" -v t="$((t1 - t0))" -v a="$((a1 - a0))" -v hz="$hz" \
      -v s="$seconds" -v idle="$idle" -v stats="${stats:-?}" \
      "BEGIN { printf \"%-34s %7.1f%% %7.1f%% %7.1f%% %9.1f%% %18s\n\", what, p, t * 100 / hz / s, a * 100 / hz / s, p - idle, stats }"
  }
  measure idle "click wait, silent (reference)"
  measure mp3 "MP3 loop"
  measure midi "MIDI loop"
  measure loop "wave loop (sound loop command)"
  measure silent_second "timed-wait loop, silent"
  measure every_second "one-shot sound once a second"
  measure together "all four together"
  if command -v xdotool >/dev/null && command -v xwininfo >/dev/null; then
    measure mp3_mci "MP3 loop, system MPEG device" answer-no
  else
    echo "MP3 loop, system MPEG device: xdotool or xwininfo missing, skipped"
  fi
' _ "$build/tsumugi" "$seconds" "$work"
echo "goal: all four together at most 10 % of a core over the click wait"
