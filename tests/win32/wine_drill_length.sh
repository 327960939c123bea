#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# End to end, the Windows face: a drill whose prompt pictures are large scans ends on time
# under Wine, though keys keep coming. cangjie-drill.exe runs from a folder of its own whose
# pic folder holds one 5000 x 3400 24-bit bitmap (51 MB) under every prompt's name. "自訂…"
# with 10 typed, then the 24 letters in a burst every half second: every burst holds the
# prompt's letter, so a new scan loads each half second while the next keys wait in the
# queue (Windows makes a timer message only when no other message waits). The time-over box
# must open no sooner than the drill's length after the Return that started it, and, from
# the drill's start as its countdown tells it, no later than 0.5 s after the length or than
# the slowest scan of the run and a tick (a machine too busy to load a scan in 0.3 s cannot
# end sooner; bench/windows/drill-length counts the runs within 0.5 s).
#
#   wine_drill_length.sh PROGRAM.exe PROBE.exe ARTIFACTS_DIR [RUNS]
#
# RUNS drills (2 by default) one after the other in the same window, each after the first
# started from the key box with Tab round to Start. Each run prints a line
# "run N: time-over box START ms after the drill's start, RETURN ms after the Return ...
# slowest scan SLOWEST ms)"; the script fails at the end if any run ended out of bounds.
set -euo pipefail
here=$(dirname "$0")
source "$here/../../scripts/lib/x_session.sh"
source "$here/../../scripts/lib/scan_pictures.sh"
source "$here/watch_log.sh"
[[ $# -eq 3 || $# -eq 4 ]] || { echo "usage: $0 PROGRAM.exe PROBE.exe ARTIFACTS_DIR [RUNS]" >&2; exit 2; }
program=$1
probe=$2
artifacts=$3
runs=${4:-2}
wine_run=$here/wine-run
drill_seconds=10
late_limit_ms=500
width=5000
height=3400
mkdir -p "$artifacts"
for tool in wine xdotool import; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps)"
done

x_session_on_fail() {
  echo "--- the window's last states:" >&2
  grep '^client=' "$work/watch.log" 2>/dev/null | tail -n 3 >&2
  cp "$work/watch.log" "$artifacts/wine-drill-length-states.log" 2>/dev/null
  [[ -n ${DISPLAY:-} ]] && import -window root "$artifacts/wine-drill-length-failure.png" 2>/dev/null
  return 0
}

# The program in a folder of its own, so that the pic folder beside it is ours: the scan
# under every prompt's name, the shipped marks. The build's Wine prefix.
app=$work/app/bin
mkdir -p "$app"
cp "$program" "$app/"
scan_picture_folder "$app/pic" "$(dirname "$program")/pic" "$width" "$height"
WINEPREFIX=$(dirname "$(dirname "$(realpath "$program")")")/wine-prefix
export WINEPREFIX

x_session_start 1280x1024
"$wine_run" "$app/$(basename "$program")" >"$work/program.log" 2>&1 &
app_pid=$!
x_session_track "$app_pid"
# The state lines, each with the time it was read; no event hooks (Wine would call them
# before the window has its keys).
: >"$work/watch.log"
"$wine_run" "$probe" states >"$work/watch.log" 2>&1 &
x_session_track $!
wait_for 60 grep -q "^client=" "$work/watch.log" || fail "the window did not open"
wait_window "$app_pid" 30 || fail "the window is not on the X server"
xdotool windowfocus --sync "$window" || true
wait_for 10 eval '[[ $(word focus) == Command1 ]]' || fail "Start does not have the focus at open"
# "自訂…", the list's last item; back to Start.
choose_typed_length_by_keys

# When the drill began by its own countdown, in seconds since the epoch: each countdown read
# in the run, less the time it says had passed (to a tenth, rounded), at the latest. Wine on
# a server without a window manager waits up to 2 s for a box it hides to be withdrawn, so
# the Return that closed the length box may come well before the drill's start. And the
# longest the window went unread in the drill, in ms: how long its slowest scan held it.
countdown_start() {
  tr -d '\r' <"$work/watch.log" | awk -v from="$1" -v until="$2" -v len="$drill_seconds" '
    !match($0, /\| at=[0-9.]+$/) { next }
    { read_at = substr($0, RSTART + 5) + 0 }
    read_at <= from + 0 || read_at > until + 0 { next }
    n && read_at - last > gap { gap = read_at - last }
    { last = read_at }
    # The last drill'"'"'s "0" stays up until this one'"'"'s first tick.
    match($0, /Label3=時間尚餘 : [0-9.]+ 秒/) {
      left = substr($0, RSTART + 13, RLENGTH - 13); gsub(/[^0-9.]/, "", left)
      if (left + 0 > 0 && left + 0 < len) {
        s = read_at - (len - left) + 0.05
        if (!n++ || s < start) start = s
      }
    }
    END { if (n) printf "%.3f %d\n", start, gap * 1000 }'
}

# One drill from Start; sets its two figures in ms to the time-over box seen open: from the
# drill's start by its countdown, and from the Return that closed the length box.
timed_drill() {
  xdotool key space
  wait_for 10 eval 'state | grep -q "box=請輸入時間:"' || fail "Space on Start did not open the length box"
  xdotool type --delay 50 "$drill_seconds"
  local return_at end_at start_at presser
  return_at=$EPOCHREALTIME
  xdotool key Return
  wait_for 10 eval '! state | grep -q "box="' || fail "the length box did not close"
  rm -f "$work/stop_keys"
  (
    while [[ ! -e $work/stop_keys ]]; do
      xdotool key --delay 4 a b c d e f g h i j k l m n o p q r s t u v w y
      sleep 0.5
    done
  ) &
  presser=$!
  x_session_track "$presser"
  wait_for $((drill_seconds + 30)) eval 'state | grep -q "box=Cangjie Drill:"' ||
    fail "no time-over box $((drill_seconds + 30)) s after the drill started"
  end_at=$(tr -d '\r' <"$work/watch.log" | grep 'box=Cangjie Drill:' |
    awk -v from="$return_at" '{ sub(/.*\| at=/, "") } $0 + 0 > from + 0 { print; exit }')
  touch "$work/stop_keys"
  wait "$presser" || fail "the key presser failed"
  read -r start_at slowest < <(countdown_start "$return_at" "$end_at")
  [[ -n $start_at ]] || fail "no countdown was read during the drill"
  since_start=$(awk -v a="$start_at" -v b="$end_at" 'BEGIN { printf "%d", (b - a) * 1000 }')
  since_return=$(awk -v a="$return_at" -v b="$end_at" 'BEGIN { printf "%d", (b - a) * 1000 }')
}

failures=0
for ((run = 1; run <= runs; run++)); do
  timed_drill
  correct=$(count_of Label1)
  echo "run $run: time-over box $since_start ms after the drill's start," \
    "$since_return ms after the Return (${correct:-?} correct keys, slowest scan $slowest ms)"
  # The end may wait for the scan that was loading when the time ran out, and for one tick
  # after it; no longer, whatever keys come meanwhile.
  local_limit=$((slowest + 200 > late_limit_ms ? slowest + 200 : late_limit_ms))
  if ((since_return < drill_seconds * 1000 || since_start > drill_seconds * 1000 + local_limit)); then
    echo "run $run: out of bounds: not within $local_limit ms after the ${drill_seconds} s" >&2
    import -window root "$artifacts/wine-drill-length-run-$run.png" 2>/dev/null || true
    failures=$((failures + 1))
  fi
  ((${correct:-0} > 0)) || fail "run $run: no key was the prompt's: no scan loaded after the first"
  xdotool key Return
  wait_for 10 eval '! state | grep -q "box=" && [[ $(word focus) == Text1 ]]' ||
    fail "run $run: the time-over box did not close to the key box (focus $(word focus))"
  xdotool key Tab
  wait_for 5 eval '[[ $(word focus) == Command1 ]]' ||
    fail "run $run: Tab from the key box went to $(word focus), not round to Start"
done
xdotool key alt+F4
wait_exit "$app_pid" "Alt+F4"
((failures == 0)) || fail "$failures of $runs drills of ${drill_seconds} s did not end in time"
echo "$runs drills of ${drill_seconds} s with ${width} x ${height} pictures under Wine: none ended early, none waited for more than its slowest scan"
