#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program under a real Cangjie input method: IBus with its cangjie engine, or fcitx5
# with Rime's cangjie5 schema, on a private Xvfb, home and session bus.
#
#   input_method_e2e.sh ibus|fcitx5 PROBE_PROGRAM CONTROL ARTIFACTS_DIR
#
# First the control, a plain Qt line edit, must receive 日 committed for the Cangjie code
# A: the input method is on and reaches Qt. Then the program (with the probe) must hold an
# input context of its own. Then a drill as a learner with the input method on would run
# it: "自訂…", 12.5 typed into the input box (the input method would make the "." a
# punctuation candidate and the digits full-width), the prompt's letter and a wrong letter
# typed into the key box. The drill must last the 12.5 seconds typed and judge both
# letters.
set -euo pipefail

if [[ $# -ne 4 || ! $1 =~ ^(ibus|fcitx5)$ ]]; then
  echo "usage: $0 ibus|fcitx5 PROBE_PROGRAM CONTROL ARTIFACTS_DIR" >&2
  exit 2
fi
input_method=$1
probe=$2
control=$3
artifacts=$4
mkdir -p "$artifacts"
drill_typed=12.5
drill_tenths=125
source "$(dirname "$0")/e2e_session.sh"
source "$(dirname "$0")/input_methods.sh"

x_session_start 1280x1024
im_private_home
"${input_method}_start"
echo "$input_method is running on $DISPLAY, QT_IM_MODULE=$QT_IM_MODULE"

### The control: the input method composes and commits in a plain Qt line edit
control_start "$control"
[[ $input_method == fcitx5 ]] && fcitx5_switch_on
# The code is held by the input method, not typed: the line edit gets no text yet. An
# engine that is still loading lets the key through: clear it and try again.
for ((try = 1; ; try++)); do
  mark=$(control_lines)
  xdotool key "${im_code_keys[0]}"
  wait_for 2 eval 'control_after_has "$mark" "^preedit " || control_after_has "$mark" "^text a$"' ||
    fail "the control got nothing for A: $(cat "$work/control.log")"
  control_after_has "$mark" "^text a$" || break
  ((try < 20)) || fail "A reached the control as a plain letter $try times: the input method is off"
  mark=$(control_lines)
  xdotool key BackSpace
  wait_for 2 control_after_has "$mark" "^text $" || fail "BackSpace did not clear the control"
  sleep 0.5
done
((try == 1)) || echo "control: the input method took A at try $try"
xdotool key "${im_code_keys[@]:1}"
wait_for 10 control_has "commit 日" ||
  fail "the control got no 日 for A, ${im_code_keys[*]:1}: $(cat "$work/control.log")"
echo "control: ${im_code_keys[*]} committed 日"
# What the input method makes of a digit, for the record: the box the program asks the
# drill length in must cope with it.
xdotool key 3
wait_for 10 eval 'grep -q "^text 日." "$work/control.log"' ||
  fail "the control got nothing for the 3 key: $(cat "$work/control.log")"
digit=$(sed -n 's/^text 日//p' "$work/control.log" | tail -n1)
printf 'control: the 3 key gave "%s" (U+%04X)\n' "$digit" "'$digit"
import -window root "$artifacts/ime-$input_method-control.png" 2>/dev/null || true
kill "$control_pid"
wait "$control_pid" 2>/dev/null || true
control_pid=

### The program: attached to the input method
im_note_contexts
open_probe_window "$probe"
wait_for 10 im_attached "$app_pid" || fail "the program holds no $input_method input context"
echo "the program holds an input context of $input_method"

### "自訂…", then the drill length typed into the input box with the input method on
open_custom_duration_box
if wait_for 3 im_focused "$app_pid"; then
  echo "the input box is served by $input_method"
else
  echo "the input box is not served by $input_method (input methods off there)"
fi
# The box asks for a number and has the input method off: the keys type ASCII. With the
# engine serving it, "." would open its punctuation candidates and "12.5" arrive as "１２5",
# a drill of 125 s.
xdotool key 1 2 period 5
sleep 0.2
import -window root "$artifacts/ime-$input_method-input-box.png" 2>/dev/null || true
mark=$(log_lines)
xdotool key Return
wait_for 10 log_after_has "$mark" "modal closed" || fail "the input box did not close"
xdotool windowfocus --sync "$window"
box_closed_ns=$(date +%s%N)

### The key box: the prompt's letter scores, another letter is an error
mark=$(log_lines)
wait_for 5 log_after_has "$mark" "focus Text1" ||
  fail "the key box did not get the focus: did the drill start?"
press_prompt_letter ||
  fail "the prompt's letter '$letter' was not judged correct with $input_method on"
xdotool key x

### The drill lasts the 12.5 seconds typed, not 125 or the default minute
wait_for $((drill_tenths / 10 + 10)) log_has "modal Cangjie Drill" ||
  fail "no time-over $((drill_tenths / 10 + 10)) s after the input box closed: the $drill_typed typed with $input_method on was not read as $drill_typed seconds"
drill_ms=$((($(date +%s%N) - box_closed_ns) / 1000000))
echo "time over ${drill_ms} ms after the input box closed"
((drill_ms > drill_tenths * 100 - 1000)) ||
  fail "time over ${drill_ms} ms after the input box closed, before the $drill_typed s typed"
close_time_over_box
exit_with_button

for line in "Label4=正確字數： 1" "Label5=錯誤字數： 1" "Label7=使用時間：$drill_typed 秒" \
            "ended yes"; do
  log_has "$line" || fail "expected '$line' at the end"
done
echo "with $input_method on: the typed $drill_typed was read as $drill_typed s, one correct and one wrong letter judged"
