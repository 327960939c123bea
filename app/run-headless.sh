#!/usr/bin/env bash
# Runs the drill on a private X server when the machine has no display, saves a screenshot
# of its window and stops it again.
#
#   app/run-headless.sh EXECUTABLE [SCREENSHOT.png]
#
# The screenshot goes to SCREENSHOT.png, by default artifacts/cangjie-drill.png in the
# build folder that holds EXECUTABLE (bin/..). Its path is printed on the last line.
# Exit status: 0 with a screenshot of the window, 1 when the window did not show (a
# screenshot of the whole screen is saved then, showing any error box), 2 for bad usage.
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 || ! -x $1 ]]; then
  echo "usage: $0 EXECUTABLE [SCREENSHOT.png]" >&2
  exit 2
fi
exe=$(realpath "$1")
shot=${2:-$(dirname "$(dirname "$exe")")/artifacts/cangjie-drill.png}
mkdir -p "$(dirname "$shot")"
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  # Keeps the status the script exits with: a killed child's status is not a failure.
  local status=$?
  set +e
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to the descriptor we give it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
[[ -s $work/display ]] || { echo "$0: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
echo "No display found: running the drill on Xvfb $DISPLAY"

QT_QPA_PLATFORM=xcb "$exe" &
app_pid=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Zarvonet$' 2>/dev/null | head -n1 || true)
  [[ -n $window ]] && break
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
sleep 1  # let the first paint land
if [[ -n $window ]]; then
  import -window "$window" "$shot"
  echo "Screenshot of the window saved to $shot"
  exit 0
fi
import -window root "$shot"
echo "The window did not show; screenshot of the screen saved to $shot" >&2
echo "$shot"
exit 1
