#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# End to end: a drill whose prompt pictures are large scans keeps the length chosen. The
# program built with the test probe runs on a private Xvfb server from a folder of its own,
# its pic folder beside it holding one 5000 x 3400 24-bit bitmap (51 MB) under every prompt
# name and the shipped marks. "自訂…" with 10 typed, the prompt's letter pressed every half
# second: the time-over box must open 10 s after the drill started (+ 0.5 s), and the results
# must take 10 s.
#
#   slow_pictures_e2e.sh PROBE_PROGRAM ARTIFACTS_DIR
#
# PROBE_PROGRAM is the program built with the test probe (tests/support/probe), with the
# shipped pictures in pic/ beside it. Screenshots go to ARTIFACTS_DIR.
# Exit status 77: a package the case needs is missing (scripts/deps installs them all).
set -euo pipefail

here=$(dirname "$0")
source "$here/../../scripts/lib/x_session.sh"
source "$here/../../scripts/lib/probe_driver.sh"
source "$here/../../scripts/lib/scan_pictures.sh"
[[ $# -eq 2 ]] || { echo "usage: $0 PROBE_PROGRAM ARTIFACTS_DIR" >&2; exit 2; }
probe=$1
artifacts=$2
mkdir -p "$artifacts"
for tool in xdotool import; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 77; }
done

drill_seconds=10
late_limit_ms=500
key_every=0.5
width=5000
height=3400

x_session_on_fail() {
  probe_logs_on_fail probe.log probe.err
  [[ -n ${DISPLAY:-} ]] && import -window root "$artifacts/e2e-slow-pictures-failure.png" 2>/dev/null
  return 0
}

keys() { xdotool key "$@"; }
give_keyboard() { xdotool windowfocus --sync "$window"; }

# The probe in a folder of its own, so that the pic folder beside it is ours: the scan under
# every prompt's name, the shipped marks.
app=$work/app
mkdir -p "$app"
cp "$probe" "$app/"
scan_picture_folder "$app/pic" "$(dirname "$probe")/pic" "$width" "$height"

x_session_start 1280x1024
start_program "$app/$(basename "$probe")"
wait_window "$app_pid" || fail "the window did not show"
give_keyboard
wait_for 10 log_has "focus Command1" || fail "Start does not have the focus at open"

open_custom_duration_box
xdotool type --delay 50 "$drill_seconds"
# The drill starts when the Return that closes the box arrives: stamped just before it is sent.
start_ns=$(date +%s%N)
confirm_duration
# The first prompt is one of the scans, shown.
wait_for 10 eval 'grep -q "^pixmap Image3 " "$work/probe.log"' || fail "no prompt picture shown"
echo "prompt picture shown as $(sed -n 's/^pixmap Image3 //p' "$work/probe.log") pixels"
! grep -q 'picture' "$work/probe.err" || fail "a picture was refused: $(grep picture "$work/probe.err")"

# The prompt's letter every half second, from a presser of its own, while this waits for the
# time-over box; the time it opens at is the figure.
(
  while [[ ! -e $work/stop_keys ]]; do
    read_prompt_letter
    keys "$letter"
    echo key >>"$work/keys.log"
    sleep "$key_every"
  done
) &
presser=$!
x_session_track "$presser"
wait_for $((drill_seconds + 20)) log_has "modal Cangjie Drill" ||
  fail "no time-over box $((drill_seconds + 20)) s after the ${drill_seconds} s drill started"
seen_ns=$(date +%s%N)
touch "$work/stop_keys"
wait "$presser" || fail "the key presser failed"
presses=$(wc -l <"$work/keys.log")
# The drill started between the Return sent and the input box seen closed: from the first
# the figure is a little more than the drill's length, from the second a little less.
since_return_ms=$(((seen_ns - start_ns) / 1000000))
since_closed_ms=$(((seen_ns - box_closed_ns) / 1000000))
echo "time-over box ${since_return_ms} ms after the Return that started the drill," \
  "${since_closed_ms} ms after the input box was seen closed; ${presses} keys pressed"
sleep 0.5  # the box's first paint
import -window root "$artifacts/e2e-slow-pictures-time-over.png"
((since_return_ms >= drill_seconds * 1000)) ||
  fail "the time-over box opened ${since_return_ms} ms after the start, before the ${drill_seconds} s"
((since_closed_ms <= drill_seconds * 1000 + late_limit_ms)) ||
  fail "the time-over box opened ${since_closed_ms} ms after the start, more than ${late_limit_ms} ms late"

close_time_over_box
click_at=$(centre_of Command2) || fail "the probe reported no rectangle for Command2"
# shellcheck disable=SC2086
xdotool mousemove --window "$window" $click_at click 1
wait_exit "$app_pid" Exit
correct=$(sed -n 's/^Label4=正確字數： //p' "$work/probe.log")
[[ $correct =~ ^[0-9]+$ ]] && ((correct > 0)) || fail "no correct key counted: '$correct'"
# Correct keys a second over the 10 s chosen: correct / 10, trailing zeros dropped.
speed=$(awk -v n="$correct" -v s="$drill_seconds" 'BEGIN { printf "%g", n / s }')
expect_lines "Label3=時間尚餘 : 0 秒" "Label7=使用時間：${drill_seconds} 秒" \
  "Label6=平均速度：${speed} 字每秒" "ended yes"
echo "a ${drill_seconds} s drill with ${width} x ${height} pictures: time over after ${since_closed_ms} to ${since_return_ms} ms; ${correct} correct keys, ${speed} a second over ${drill_seconds} s"
