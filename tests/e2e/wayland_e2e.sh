#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program as a native Wayland client under a real compositor: sway on its headless
# backend (scripts/lib/wayland_session.sh), keys from wtype, screenshots from grim.
#
#   wayland_e2e.sh PROBE_PROGRAM ARTIFACTS_DIR
#
# At scale 1: the probe must say Qt runs on Wayland; the window floats at its fixed
# 1005 x 732; "自訂…" and 3 s typed, Space on Start starts the drill; the prompt's letter
# counts correct, a wrong key and Esc count as errors; the time-over box comes and the
# results fill in; Exit ends the program with status 0. At scale 2: the same window, the
# prompt drawn from its 2x bitmap as it is (one picture pixel a screen pixel), Space on
# Start starts a drill, the close box ends it with status 0.
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 PROBE_PROGRAM ARTIFACTS_DIR" >&2
  exit 2
fi
probe=$1
artifacts=$2
mkdir -p "$artifacts"
source "$(dirname "$0")/../../scripts/lib/x_session.sh"
source "$(dirname "$0")/../../scripts/lib/wayland_session.sh"

x_session_on_fail() {
  local log
  for log in probe.log probe.err sway.log; do
    [[ -s $work/$log ]] || continue
    echo "--- $log (last lines)" >&2
    tail -n 25 "$work/$log" >&2
  done
  [[ -n ${wayland_env[*]:-} ]] && as_user grim - >"$artifacts/wayland-failure.png" 2>/dev/null
  return 0
}

log_has() { grep -qFx -- "$1" "$work/probe.log"; }
log_after_has() { tail -n +"$(($1 + 1))" "$work/probe.log" | grep -qFx -- "$2"; }
log_lines() { wc -l <"$work/probe.log"; }
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
# Keys as the learner presses them, through wtype's own virtual keyboard. Its first key
# would be lost while the compositor takes the keyboard's keymap: it waits 300 ms first.
keys() {
  local args=(-s 300) key
  for key in "$@"; do args+=(-k "$key"); done
  as_user wtype "${args[@]}" || fail "wtype could not send $*"
}
window_floats() {
  local found
  found=$(sway_window Zarvonet) || return 1
  [[ $found == "floating 1005 732" ]] || fail "the window is '$found', not 'floating 1005 732'"
}
start_probe() {
  user_command
  "${user_cmd[@]}" "$probe" >"$work/probe.log" 2>"$work/probe.err" &
  app_pid=$!
  x_session_track "$app_pid"
  wait_for 20 eval 'grep -q "^platform " "$work/probe.log"' || fail "the window did not show"
  local platform
  platform=$(grep '^platform ' "$work/probe.log")
  # Qt must not have fallen back to another window system: then this test proves nothing.
  [[ $platform == "platform wayland $1" ]] ||
    fail "the program reports '$platform', not 'platform wayland $1'"
  wait_for 10 window_floats || fail "sway shows no window 'Zarvonet'"
  wait_for 10 log_has "focus Command1" || fail "Start does not have the focus at open"
}
# The control that has the focus in the window. wtype's keyboard lives only while wtype
# runs, and the window is inactive between two (focus "-"): the last control named is the
# one the next keys reach.
focused_control() { grep '^focus [^-]' "$work/probe.log" | tail -n1 | cut -d' ' -f2; }
# Tab from the focused control round to Command2 (the focus order is Command1, Command2,
# Combo1, Text1), then Space on it, in one keyboard's life.
press_exit() {
  local tabs
  case $(focused_control) in
    Command1) tabs=(Tab) ;;
    Command2) tabs=() ;;
    Combo1) tabs=(Tab Tab Tab) ;;
    Text1) tabs=(Tab Tab) ;;
    *) fail "no control of the window has the focus: $(focused_control)" ;;
  esac
  keys "${tabs[@]}" space
}
expected_letter() {
  local expected
  expected=$(grep -o '^expected [0-9]*' "$work/probe.log" | tail -n1 | cut -d' ' -f2)
  [[ $expected -ge 65 && $expected -le 89 ]] || fail "no expected key: '$expected'"
  printf "\\$(printf '%03o' $((expected + 32)))"
}
rect_of() { awk -v name="$1" '$1 == "rect" && $2 == name { print $5, $6 }' "$work/probe.log"; }

wayland_session_start 1
probe=$(user_program "$probe")
wayland_plug_keyboard
echo "sway runs headless as uid ${wayland_uid:-$(id -u)}"

### Scale 1: a drill of 3 s with one correct key, one wrong key and Esc
start_probe 1
echo "scale 1: the program runs on Wayland, its window floats at 1005x732"
wayland_shot "$artifacts/wayland-scale1-open.png"
keys Tab Tab
wait_for 5 log_has "focus Combo1" || fail "Tab did not reach Combo1"
mark=$(log_lines)
keys End Tab Tab
wait_for 5 log_after_has "$mark" "focus Command1" || fail "Tab did not go round to Start"
keys space
wait_for 10 log_has "modal 請輸入時間" || fail "Space on Start did not open the input box"
mark=$(log_lines)
keys 3 Return
wait_for 10 log_after_has "$mark" "modal closed" || fail "the input box did not close"
wait_for 5 eval 'tail -n +"$((mark + 1))" "$work/probe.log" | grep -q "^expected "' ||
  fail "no prompt after the input box closed: the drill did not start"
wait_for 5 eval '[[ $(focused_control) == Text1 ]]' ||
  fail "the key box does not have the focus in the drill, $(focused_control) has"
letter=$(expected_letter)
mark=$(log_lines)
keys "$letter"
wait_for 3 eval 'tail -n +"$((mark + 1))" "$work/probe.log" | grep -q "^expected "' ||
  fail "the prompt's letter '$letter' was not judged correct"
keys x Escape
sleep 0.3
wayland_shot "$artifacts/wayland-scale1-drill.png"
wait_for 15 log_has "modal Cangjie Drill" || fail "the time-over box did not open"
sleep 0.3
wayland_shot "$artifacts/wayland-scale1-time-over.png"
mark=$(log_lines)
keys Return
wait_for 5 log_after_has "$mark" "modal closed" || fail "the time-over box did not close"
wayland_shot "$artifacts/wayland-scale1-results.png"
press_exit
wait_for 10 app_ended || fail "Exit did not end the program"
status=0
wait "$app_pid" || status=$?
((status == 0)) || fail "the program ended with status $status"
for line in "Label1=正確 :  1" "Label2=錯誤 :  3" "Label3=時間尚餘 : 0 秒" \
            "Label4=正確字數： 1" "Label5=錯誤字數： 3" "Label6=平均速度：0.333 字每秒" \
            "Label7=使用時間：3 秒" "ended yes"; do
  log_has "$line" || fail "expected '$line' at the end"
done
echo "scale 1: 3 s drill, one correct key, one wrong key and Esc, results as expected, Exit status 0"

### Scale 2: the prompt drawn from its 2x bitmap, unscaled
wayland_set_scale 2
start_probe 2
# The window keeps its size in the output's logical pixels, twice as many screen pixels.
[[ $(rect_of Image3) == "866 962" ]] || fail "the prompt box is $(rect_of Image3) screen pixels at scale 2"
keys space
wait_for 5 eval 'grep -q "^expected " "$work/probe.log"' ||
  fail "Space on Start did not start a drill at scale 2"
wait_for 5 eval 'grep -q "^pixmap Image3 " "$work/probe.log"' || fail "no prompt picture at scale 2"
picture=$(sed -n 's/^pixmap Image3 //p' "$work/probe.log")
[[ $picture == "866 962" ]] ||
  fail "the prompt picture is $picture pixels, not the 866 962 of its box: it is scaled"
sleep 1
wayland_shot "$artifacts/wayland-scale2-drill.png"
as_user swaymsg '[title="^Zarvonet$"] kill' >/dev/null || fail "sway could not close the window"
wait_for 10 app_ended || fail "the close box did not end the program at scale 2"
status=0
wait "$app_pid" || status=$?
((status == 0)) || fail "the program ended with status $status at scale 2"
log_has "ended yes" || fail "the program did not report its end"
echo "scale 2: the prompt's 866x962 bitmap fills its 866x962 box, the close box ends with status 0"
echo "screenshots in $artifacts"
