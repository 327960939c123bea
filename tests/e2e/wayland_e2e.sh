#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program as a native Wayland client under a real compositor: sway on its headless
# backend (scripts/lib/wayland_session.sh), keys from wtype or from a virtual keyboard of
# our own, screenshots from grim. One named case a run:
#
#   wayland_e2e.sh CASE PROBE_PROGRAM CONTROL WAYLAND_KEYS ARTIFACTS_DIR
#
# PROBE_PROGRAM is the program built with the test probe (tests/support/probe), CONTROL a
# plain Qt line edit that says what it received, WAYLAND_KEYS a key presser by key number
# under a given keymap. The cases:
#   drill          at scale 1: the probe must say Qt runs on Wayland; the window floats at
#                  its fixed 1005 x 732; "自訂…" and 3 s typed, Space on Start starts the
#                  drill; the prompt's letter counts correct, a wrong key and Esc count as
#                  errors; the time-over box comes and the results fill in; Exit ends the
#                  program with status 0. At scale 2: the same window, the prompt drawn
#                  from its 2x bitmap as it is (one picture pixel a screen pixel), Space on
#                  Start starts a drill, the close box ends it with status 0.
#   layout_ru_us, layout_ru_fr   letter keys under a non-Latin keyboard layout (below)
set -euo pipefail

usage() {
  echo "usage: $0 CASE PROBE_PROGRAM CONTROL WAYLAND_KEYS ARTIFACTS_DIR" >&2
  # The cases are the functions case_NAME, defined further down.
  local names
  names=$(declare -F | sed -n 's/^declare -f case_//p' | xargs)
  [[ -z $names ]] || echo "cases: $names" >&2
  exit 2
}
[[ $# -eq 5 ]] || usage
test_case=$1
probe=$2
control=$3
wayland_keys=$4
artifacts=$5
mkdir -p "$artifacts"
here=$(dirname "$0")
source "$here/../../scripts/lib/x_session.sh"
source "$here/../../scripts/lib/wayland_session.sh"
source "$here/../../scripts/lib/probe_driver.sh"

x_session_on_fail() {
  probe_logs_on_fail probe.log probe.err control.log control.err sway.log
  [[ -n ${wayland_env[*]:-} ]] && as_user grim - >"$artifacts/wayland-$test_case-failure.png" 2>/dev/null
  return 0
}

# Keys as the learner presses them, through wtype's own virtual keyboard. Its first key
# would be lost while the compositor takes the keyboard's keymap: it waits a moment first.
keys() {
  local args=(-s 300) key
  for key in "$@"; do args+=(-k "$key"); done
  as_user wtype "${args[@]}" || fail "wtype could not send $*"
}
# The compositor gives the window the keyboard back by itself.
give_keyboard() { :; }

window_floats() {
  local found
  found=$(sway_window Zarvonet) || return 1
  [[ $found == "floating 1005 732" ]] || fail "the window is '$found', not 'floating 1005 732'"
}
# Starts the probe build in the session, and fails unless Qt runs on Wayland at the scale
# $1 and Start has the focus.
start_probe() {
  user_command
  start_program "${user_cmd[@]}" "$probe"
  wait_for 20 eval 'grep -q "^platform " "$work/probe.log"' || fail "the window did not show"
  local platform
  platform=$(grep '^platform ' "$work/probe.log")
  # Qt must not have fallen back to another window system: then this test proves nothing.
  [[ $platform == "platform wayland $1" ]] ||
    fail "the program reports '$platform', not 'platform wayland $1'"
  wait_for 10 log_has "focus Command1" || fail "Start does not have the focus at open"
}
# Closes the window with its close box, as sway does for the learner, and fails unless the
# program ends with status 0.
close_window() {
  as_user swaymsg '[title="^Zarvonet$"] kill' >/dev/null || fail "sway could not close the window"
  wait_exit "$app_pid" "the close box"
}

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
rect_of() { awk -v name="$1" '$1 == "rect" && $2 == name { print $5, $6 }' "$work/probe.log"; }

case_drill() {
  wayland_session_start 1
  probe=$(user_program "$probe")
  wayland_plug_keyboard
  echo "sway runs headless as uid ${wayland_uid:-$(id -u)}"

  ### Scale 1: a drill of 3 s with one correct key, one wrong key and Esc
  start_probe 1
  wait_for 10 window_floats || fail "sway shows no window 'Zarvonet'"
  echo "scale 1: the program runs on Wayland, its window floats at 1005x732"
  wayland_shot "$artifacts/wayland-scale1-open.png"
  open_custom_duration_box space
  local mark
  mark=$(log_lines)
  keys 3
  confirm_duration
  wait_for 5 new_prompt_after "$mark" || fail "no prompt after the input box closed: the drill did not start"
  press_prompt_letter || fail "the prompt's letter '$letter' was not judged correct"
  keys x Escape
  wait_counters 1 3
  sleep 0.2  # the counters' paint
  wayland_shot "$artifacts/wayland-scale1-drill.png"
  wait_for 15 log_has "modal Cangjie Drill" || fail "the time-over box did not open"
  sleep 0.3  # the box's paint
  wayland_shot "$artifacts/wayland-scale1-time-over.png"
  close_time_over_box
  wayland_shot "$artifacts/wayland-scale1-results.png"
  press_exit
  wait_exit "$app_pid" Exit
  expect_lines "Label1=正確 :  1" "Label2=錯誤 :  3" "Label3=時間尚餘 : 0 秒" \
    "Label4=正確字數： 1" "Label5=錯誤字數： 3" "Label6=平均速度：0.333 字每秒" \
    "Label7=使用時間：3 秒" "ended yes"
  echo "scale 1: 3 s drill, one correct key, one wrong key and Esc, results as expected, Exit status 0"

  ### Scale 2: the prompt drawn from its 2x bitmap, unscaled
  wayland_set_scale 2
  start_probe 2
  wait_for 10 window_floats || fail "sway shows no window 'Zarvonet'"
  # The window keeps its size in the output's logical pixels, twice as many screen pixels.
  [[ $(rect_of Image3) == "866 962" ]] || fail "the prompt box is $(rect_of Image3) screen pixels at scale 2"
  keys space
  wait_for 5 eval 'grep -q "^expected " "$work/probe.log"' ||
    fail "Space on Start did not start a drill at scale 2"
  wait_for 5 eval 'grep -q "^pixmap Image3 " "$work/probe.log"' || fail "no prompt picture at scale 2"
  local picture
  picture=$(sed -n 's/^pixmap Image3 //p' "$work/probe.log")
  [[ $picture == "866 962" ]] ||
    fail "the prompt picture is $picture pixels, not the 866 962 of its box: it is scaled"
  sleep 1  # the prompt's paint, and a few ticks for the counters
  wayland_shot "$artifacts/wayland-scale2-drill.png"
  close_window
  expect_lines "ended yes"
  echo "scale 2: the prompt's 866x962 bitmap fills its 866x962 box, the close box ends with status 0"
  echo "screenshots in $artifacts"
}

# Letter keys under a non-Latin keyboard layout ($1), pressed as physical keys on a virtual
# keyboard whose keymap holds the layouts a desktop would give (wayland-keys):
#   ru,us  Russian first, US second: a key that types a Cyrillic letter is judged as the
#          Latin letter the same key types in the US layout;
#   ru,fr  Russian first, AZERTY second: judged as AZERTY's letter on that key (the key in
#          the US Q place types й, and is judged A). Only a program that read the
#          compositor's keymap can tell: the key's US place would say Q.
# Under ru,us the learner then switches to ru,fr in another window and comes back: the
# keys must count as AZERTY's letters.
# A key that types a Cyrillic letter with no Latin letter on its key counts as a wrong key.
# The control (a plain Qt line edit) must first receive the Russian letters.
layout_case() {
  layouts=$1
  if [[ ! -x $wayland_keys ]]; then
    echo "SKIP: wayland-keys was not built (Debian package libwayland-dev)"
    exit 77
  fi
  press() { as_user "$wayland_keys" "$layouts" "$@" || fail "wayland-keys could not press $*"; }

  # Key numbers of the letter keys, by the letter the US layout puts on them.
  declare -gA layout_keys=(
    [A]=38 [B]=56 [C]=54 [D]=40 [E]=26 [F]=41 [G]=42 [H]=43 [I]=31 [J]=44 [K]=45 [L]=46
    [M]=58 [N]=57 [O]=32 [P]=33 [Q]=24 [R]=27 [S]=39 [T]=28 [U]=30 [V]=55 [W]=25 [X]=53
    [Y]=29 [Z]=52)
  key_escape=9
  local key_space=65
  case $layouts in
    ru,us)
      telling_letters=ABCDEFGHIJKLMNOPQRSTUVWY ;;
    ru,fr)
      layout_keys[A]=24 layout_keys[Q]=38 layout_keys[Z]=25 layout_keys[W]=52 layout_keys[M]=47
      # The letters AZERTY puts elsewhere than the US layout.
      telling_letters=AQWM ;;
  esac
  # The US [ key types х in the Russian layout, and no letter in US or AZERTY.
  local no_letter_key=34

  wayland_session_start 1
  probe=$(user_program "$probe")
  control=$(user_program "$control")
  wayland_keys=$(user_program "$wayland_keys")
  user_command

  ### The control: a plain line edit gets й and ф for keys 24 and 38
  start_control
  press 24 38
  wait_for 5 grep -qFx "text йф" "$work/control.log" ||
    fail "keys 24 and 38 did not type 'йф' under $layouts: $(grep '^text' "$work/control.log" | xargs)"
  echo "control: keys 24 and 38 typed 'йф' under $layouts"
  kill "$control_pid"
  wait "$control_pid" 2>/dev/null || true

  ### The drill: the prompt's letter, pressed as the key the Latin layout puts it on
  start_probe 1
  press "$key_space"
  wait_for 5 log_has "focus Text1" || fail "Space did not start a drill"
  correct=0
  escapes=0
  judge_prompts 5

  if [[ $layouts == ru,us ]]; then
    # The learner adds AZERTY behind Russian in the desktop's settings, in another window
    # (here the control, typed into on a keyboard with the new keymap), and comes back: the
    # keymap is read again, and й now counts as AZERTY's A.
    start_control
    wait_for 5 eval '[[ $(grep "^focus " "$work/probe.log" | tail -n1) == "focus -" ]]' ||
      fail "the drill window kept the keyboard while the control had it"
    layouts=ru,fr
    press 24
    wait_for 5 grep -qFx "text й" "$work/control.log" || fail "key 24 did not type й under ru,fr"
    local mark
    mark=$(log_lines)
    kill "$control_pid"
    wait "$control_pid" 2>/dev/null || true
    wait_for 5 log_after_has "$mark" "focus Text1" || fail "the drill window did not get the keyboard back"
    layout_keys[A]=24 layout_keys[Q]=38 layout_keys[Z]=25 layout_keys[W]=52 layout_keys[M]=47
    telling_letters=AQWM
    judge_prompts 1
  fi
  press "$no_letter_key"
  wait_counters "$correct" $((2 * escapes + 1))
  sleep 0.2  # the counters' paint
  wayland_shot "$artifacts/wayland-layout-${layouts/,/-}.png"
  close_window
  expect_lines "Label1=正確 :  $correct" "Label2=錯誤 :  $((2 * escapes + 1))" "ended yes"
}

# The control in the session, with the keyboard.
start_control() {
  "${user_cmd[@]}" "$control" >"$work/control.log" 2>"$work/control.err" &
  control_pid=$!
  x_session_track "$control_pid"
  wait_for 20 grep -qsFx ready "$work/control.log" || fail "the control did not take the focus"
}

# Judges N prompts correct ($1), one at least of a letter that tells the layouts apart: Esc
# skips a prompt (two errors) while none has come by the last. Adds to `correct` and
# `escapes`.
judge_prompts() {
  local judged=0 told= expected letter mark
  while ((judged < $1)); do
    expected=$(grep -o '^expected [0-9]*' "$work/probe.log" | tail -n1 | cut -d' ' -f2)
    [[ $expected -ge 65 && $expected -le 89 ]] || fail "no expected key: '$expected'"
    letter=$(printf "\\$(printf '%03o' "$expected")")
    mark=$(log_lines)
    if [[ -z $told && $judged -eq $(($1 - 1)) && $telling_letters != *$letter* ]]; then
      ((escapes < 40)) || fail "no prompt of $telling_letters in 40 draws"
      press "$key_escape"
      escapes=$((escapes + 1))
    else
      press "${layout_keys[$letter]}"
      judged=$((judged + 1))
      [[ $telling_letters == *$letter* ]] && told+=$letter
    fi
    wait_for 2 new_prompt_after "$mark" ||
      fail "under $layouts, key ${layout_keys[$letter]} for prompt $letter was not judged correct"
  done
  correct=$((correct + judged))
  echo "under $layouts: $1 prompts judged correct (layout-telling: $told), $escapes skipped with Esc so far"
}
case_layout_ru_us() { layout_case ru,us; }
case_layout_ru_fr() { layout_case ru,fr; }

declare -F "case_$test_case" >/dev/null || usage
"case_$test_case"
