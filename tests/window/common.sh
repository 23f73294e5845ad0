# Shared by the window tests (sourced): skipping when the X tools are missing, and waiting for
# the player's window.

# require_tools TOOL...: exits 77 (CTest's skip code for these tests) when a tool is missing.
require_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool missing: skipped"; exit 77; }
  done
}

# wait_for_window GEOMETRY PID: waits, at most about a minute, until a window of GEOMETRY (such as
# 640x480) is mapped; fails when the time is up or the process PID has ended.
wait_for_window() {
  for _ in $(seq 600); do
    xwininfo -root -tree 2>/dev/null | grep -q " $1+" && return 0
    kill -0 "$2" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
