#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# End to end: the built program on a private Xvfb server, driven with real key and mouse
# events (XTest through xdotool).
#
#   drill_e2e.sh PROBE_PROGRAM PROGRAM ARTIFACTS_DIR
#
# PROBE_PROGRAM is the program built with the test probe, which prints the expected key,
# the focus, the open modal box and at the end the label texts. With it: choose "自訂…",
# type 3 seconds, start, press the right key, a wrong key and Esc, let the time run out,
# close the time-over box, exit, then check the results. PROGRAM, the program as shipped,
# is then opened at scale 2, started and ended with Exit. Screenshots go to ARTIFACTS_DIR.
set -euo pipefail

if [[ $# -ne 3 ]]; then
  echo "usage: $0 PROBE_PROGRAM PROGRAM ARTIFACTS_DIR" >&2
  exit 2
fi
probe=$1
program=$2
artifacts=$3
mkdir -p "$artifacts"
source "$(dirname "$0")/e2e_session.sh"

# The screen is large enough for the window at scale 2.
x_session_start 2304x1728
echo "Xvfb on $DISPLAY"

### A drill at scale 1, with the probe
open_probe_window "$probe"
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
[[ $geometry == 1005x732 ]] || fail "window is $geometry, not 1005x732"
sleep 0.5  # the first paint
import -window "$window" "$artifacts/e2e-scale1-open.png"

# Tab to the list, pick its last item, Tab on past the key box back to Start, Enter.
xdotool key Tab Tab
wait_for 5 log_has "focus Combo1" || fail "Tab did not reach Combo1"
xdotool key End
xdotool key Tab
wait_for 5 log_has "focus Text1" || fail "Tab did not reach Text1"
mark=$(log_lines)
xdotool key Tab
wait_for 5 log_after_has "$mark" "focus Command1" || fail "Tab did not go round to Start"
xdotool key Return
wait_for 10 log_has "modal 請輸入時間" || fail "the input box did not open"
xdotool type --delay 50 3
xdotool key Return
wait_for 10 log_has "modal closed" || fail "the input box did not close"
# Without a window manager nobody hands the keyboard back to the window: do what one would.
xdotool windowfocus --sync "$window"

# The first tick hands the keyboard to the key box.
mark=$(log_lines)
wait_for 5 log_after_has "$mark" "focus Text1" || fail "the key box did not get the focus"
read_prompt_letter
echo "pressing the prompt's letter '$letter', then 'x' and Escape"
xdotool key "$letter"
xdotool key x
xdotool key Escape
sleep 0.2
import -window "$window" "$artifacts/e2e-scale1-drill.png"

wait_for 15 log_has "modal Cangjie Drill" || fail "the time-over box did not open"
sleep 0.5
import -window root "$artifacts/e2e-scale1-time-over.png"
close_time_over_box
sleep 0.3
import -window "$window" "$artifacts/e2e-scale1-results.png"

# Exit, with the mouse: the centre of Command2, where the probe says it is.
read -r exit_x exit_y < <(centre_of Command2) || fail "the probe reported no rectangle for Command2"
exit_with_button

for line in "Label1=正確 :  1" "Label2=錯誤 :  3" "Label3=時間尚餘 : 0 秒" \
            "Label4=正確字數： 1" "Label5=錯誤字數： 3" "Label6=平均速度：0.333 字每秒" \
            "Label7=使用時間：3 秒" "ended yes"; do
  log_has "$line" || fail "expected '$line' at the end"
done
echo "scale 1: drill of 3 s with one correct key, one wrong key and Esc: results as expected"

### The program as shipped at scale 2: opens at twice the size, starts, and Exit ends it
QT_SCALE_FACTOR=2 start_program "$program"
wait_for 20 window_shown || fail "the window did not show at scale 2"
window=$(find_window)
xdotool windowfocus --sync "$window"
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
[[ $geometry == 2010x1464 ]] || fail "window at scale 2 is $geometry, not 2010x1464"
sleep 0.5
import -window "$window" "$artifacts/e2e-scale2-open.png"
xdotool key space
sleep 1.5  # a few ticks, so that the counters show
import -window "$window" "$artifacts/e2e-scale2-drill.png"
# Everything is twice as far from the window's corner as at scale 1.
xdotool mousemove --window "$window" $((2 * exit_x)) $((2 * exit_y)) click 1
wait_for 10 app_ended || fail "Exit did not end the program at scale 2"
wait "$app_pid" && status=0 || status=$?
app_pid=
[[ $status -eq 0 ]] || fail "the program ended with status $status at scale 2"
echo "scale 2: window 2010x1464, Exit ends the program"
echo "screenshots in $artifacts"
