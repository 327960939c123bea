# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the end-to-end scripts (sourced after setting `artifacts`): the private X
# session, and what they read from the probe's report in $work/probe.log.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
for tool in xdotool import; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

x_session_on_fail() {
  if [[ -f $work/probe.log ]]; then
    echo "--- probe output (last lines)" >&2
    tail -n 40 "$work/probe.log" >&2
  fi
  [[ -n ${DISPLAY:-} ]] && import -window root "$artifacts/e2e-failure.png" 2>/dev/null
}

# Starts the program ($1, then its arguments) with its report going to $work/probe.log.
start_program() {
  "$@" >"$work/probe.log" 2>"$work/probe.err" &
  app_pid=$!
  x_session_track "$app_pid"
}
log_has() { grep -qFx -- "$1" "$work/probe.log"; }
log_after_has() { tail -n +"$1" "$work/probe.log" | grep -qFx -- "$2"; }
log_lines() { wc -l <"$work/probe.log"; }
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
find_window() { xdotool search --onlyvisible --name '^Zarvonet$' 2>/dev/null | head -n1; }
window_shown() { [[ -n $(find_window) ]]; }
# The centre of a control, in the window's pixels, as the probe reports it: "X Y".
centre_of() {
  awk -v name="$1" '$1 == "rect" && $2 == name { x = $3 + int($5 / 2); y = $4 + int($6 / 2) }
                    END { if (x == "") exit 1; print x, y }' "$work/probe.log"
}
# Clicks a control of the window by its name.
click_control() {
  local at
  at=$(centre_of "$1") || fail "the probe reported no rectangle for $1"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $at click 1
}
# Closes the open time-over box with Enter and hands the keyboard back to the window, as a
# window manager would.
close_time_over_box() {
  local mark
  mark=$(log_lines)
  xdotool key Return
  wait_for 5 log_after_has "$mark" "modal closed" || fail "the time-over box did not close"
  xdotool windowfocus --sync "$window"
}
# Ends the program with Exit, and fails unless it ends cleanly.
exit_with_button() {
  local status=0
  click_control Command2
  wait_for 10 app_ended || fail "Exit did not end the program"
  wait "$app_pid" || status=$?
  app_pid=
  ((status == 0)) || fail "the program ended with status $status"
}
# From Start with the focus: Tab to the list, choose its last item "自訂…", Tab round to
# Start again and press it; the input box for the length opens.
open_custom_duration_box() {
  local mark
  xdotool key Tab Tab
  wait_for 5 log_has "focus Combo1" || fail "Tab did not reach Combo1"
  mark=$(log_lines)
  xdotool key End Tab Tab
  wait_for 5 log_after_has "$mark" "focus Command1" || fail "Tab did not go round to Start"
  xdotool key Return
  wait_for 10 log_has "modal 請輸入時間" || fail "the input box did not open"
}
# The arguments of the scripts that take PROBE_PROGRAM ARTIFACTS_DIR: sets probe and
# artifacts, or says how to call them.
take_probe_and_artifacts() {
  if [[ $# -ne 2 ]]; then
    echo "usage: $0 PROBE_PROGRAM ARTIFACTS_DIR" >&2
    exit 2
  fi
  probe=$1
  artifacts=$2
  mkdir -p "$artifacts"
}
# Starts the probe build ($1), waits for its window (sets `window`), gives it the keyboard as
# a window manager would, and waits until Start has the focus, as it does at open.
open_probe_window() {
  start_program "$1"
  wait_for 20 window_shown || fail "the window did not show"
  window=$(find_window)
  xdotool windowfocus --sync "$window"
  wait_for 10 log_has "focus Command1" || fail "Start does not have the focus at open"
}
# Sets `letter` to the letter key (a..y) of the prompt now shown, from the key the probe last
# reported; fails when it reported none.
read_prompt_letter() {
  local expected
  expected=$(grep -o '^expected [0-9]*' "$work/probe.log" | tail -n1 | cut -d' ' -f2)
  [[ $expected -ge 65 && $expected -le 89 ]] || fail "no expected key: '$expected'"
  letter=$(printf "\\$(printf '%03o' $((expected + 32)))")
}
# Presses the prompt's letter (sets `letter`) and succeeds once the drill judged it correct:
# a correct key draws the next prompt, which the probe reports.
press_prompt_letter() {
  local mark
  read_prompt_letter
  mark=$(log_lines)
  xdotool key "$letter"
  wait_for 2 eval 'tail -n +"$((mark + 1))" "$work/probe.log" | grep -q "^expected "'
}
