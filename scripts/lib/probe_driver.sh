# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Driving the program built with the test probe (tests/support/probe) and reading what it
# reports, one line each, in $work/probe.log (sourced after x_session.sh, on X or Wayland).
# The scripts wait on these lines, never for a fixed time: a sleep is only there to let a
# paint land before a screenshot.
#
# The sourcing script defines how keys reach the window on its display:
#   keys KEY...                   presses and releases each key in turn (X key names)
#   give_keyboard                 gives the window the keyboard back after a modal box, as a
#                                 window manager would
#
#   start_program COMMAND...      starts the program, its report going to the log; sets app_pid
#   app_ended                     the program has ended
#   log_lines                     how many lines the log holds now: a mark for what follows
#   log_has LINE                  the log holds LINE
#   log_after_has N LINE          a line after the first N is LINE
#   new_prompt_after N            a prompt was drawn after the first N lines
#   focused_control               the control that last had the keyboard focus
#   read_prompt_letter            sets `letter` to the key (a..y) of the prompt now shown
#   press_prompt_letter           presses it (sets `letter`); succeeds once judged correct
#   wait_counters CORRECT WRONG   waits until the live counters show these numbers
#   centre_of NAME                "X Y", the centre of a control in the window's pixels
#   open_custom_duration_box [START_KEY]
#                                 from Start with the focus: "自訂…" from the list, Start
#                                 pressed with START_KEY (Return); the input box opens
#   confirm_duration              Enter on the input box with the length typed: the drill
#                                 starts, the key box gets the keyboard; sets box_closed_ns
#   close_time_over_box           Enter on the open time-over box; the window gets the keyboard
#   expect_lines LINE...          the log holds each LINE (the end's labels and the like)
#   probe_logs_on_fail LOG...     what the logs in $work ended with, on stderr
#   usage_of_cases ARGUMENTS      the usage of a script of named cases, and its cases; exit 2

# The usage line of a script of named cases, then its cases (the functions case_NAME), on
# stderr; exits 2.
usage_of_cases() {
  echo "usage: $0 CASE $1" >&2
  local names
  names=$(declare -F | sed -n 's/^declare -f case_//p' | xargs)
  [[ -z $names ]] || echo "cases: $names" >&2
  exit 2
}

start_program() {
  # Emptied before the program starts, not only by its own redirection, which runs whenever
  # the shell gets to it: a wait for this run's first line must never find the last run's.
  : >"$work/probe.log"
  : >"$work/probe.err"
  "$@" >"$work/probe.log" 2>"$work/probe.err" &
  app_pid=$!
  x_session_track "$app_pid"
}
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
log_lines() { wc -l <"$work/probe.log"; }
log_has() { grep -qFx -- "$1" "$work/probe.log"; }
log_after_has() { tail -n +"$(($1 + 1))" "$work/probe.log" | grep -qFx -- "$2"; }
new_prompt_after() { tail -n +"$(($1 + 1))" "$work/probe.log" | grep -q '^expected '; }

# A window that is not active has no focused control (focus "-"), as a Wayland window is
# between two of wtype's keyboards: the last control named is the one the next keys reach.
focused_control() { grep '^focus [^-]' "$work/probe.log" | tail -n1 | cut -d' ' -f2; }

read_prompt_letter() {
  local expected
  expected=$(grep -o '^expected [0-9]*' "$work/probe.log" | tail -n1 | cut -d' ' -f2)
  [[ $expected -ge 65 && $expected -le 89 ]] || fail "no expected key: '$expected'"
  letter=$(printf "\\$(printf '%03o' $((expected + 32)))")
}

# A correct key draws the next prompt, which the probe reports.
press_prompt_letter() {
  local mark
  read_prompt_letter
  mark=$(log_lines)
  keys "$letter"
  wait_for 3 new_prompt_after "$mark"
}

# The live counters show a key a tick after it.
wait_counters() {
  local shown="shows Label1=正確 :  $1|shows Label2=錯誤 :  $2"
  wait_for 5 eval '[[ $(grep "^shows Label1=" "$work/probe.log" | tail -n1)"|"$(grep "^shows Label2=" "$work/probe.log" | tail -n1) == "$shown" ]]' ||
    fail "the counters do not show $1 correct and $2 wrong: $(grep '^shows ' "$work/probe.log" | tail -n2 | xargs)"
}

centre_of() {
  awk -v name="$1" '$1 == "rect" && $2 == name { x = $3 + int($5 / 2); y = $4 + int($6 / 2) }
                    END { if (x == "") exit 1; print x, y }' "$work/probe.log"
}

# Tab to the list, its last item, Tab on to the key box and round to Start, which opens the
# input box for the length.
open_custom_duration_box() {
  local mark
  mark=$(log_lines)
  keys Tab Tab
  wait_for 5 log_after_has "$mark" "focus Combo1" || fail "Tab did not reach Combo1"
  mark=$(log_lines)
  keys End Tab
  wait_for 5 log_after_has "$mark" "focus Text1" || fail "Tab did not reach Text1"
  mark=$(log_lines)
  keys Tab
  wait_for 5 log_after_has "$mark" "focus Command1" || fail "Tab did not go round to Start"
  keys "${1:-Return}"
  wait_for 10 log_has "modal 請輸入時間" || fail "the input box did not open"
}

confirm_duration() {
  local mark
  mark=$(log_lines)
  keys Return
  wait_for 10 log_after_has "$mark" "modal closed" || fail "the input box did not close"
  give_keyboard
  box_closed_ns=$(date +%s%N)
  # The first tick hands the keyboard to the key box (the box had it before).
  wait_for 5 eval '[[ $(focused_control) == Text1 ]]' ||
    fail "the key box did not get the focus: did the drill start? $(focused_control) has it"
}

close_time_over_box() {
  local mark
  mark=$(log_lines)
  keys Return
  wait_for 5 log_after_has "$mark" "modal closed" || fail "the time-over box did not close"
  give_keyboard
}

expect_lines() {
  local line
  for line in "$@"; do
    log_has "$line" || fail "expected '$line' at the end"
  done
}

probe_logs_on_fail() {
  local log
  for log in "$@"; do
    [[ -s $work/$log ]] || continue
    echo "--- $log (last lines)" >&2
    tail -n 25 "$work/$log" >&2
  done
  return 0
}
