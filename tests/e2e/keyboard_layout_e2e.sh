#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Letter keys under other keyboard layouts, pressed as physical keys (X key codes through
# XTest), so that the layout decides what they mean:
#   ru,us  Russian first, US second: a key that types a Cyrillic letter is judged as the
#          Latin letter the same key types in the US layout;
#   fr     AZERTY, a Latin layout: a key is judged as the letter the layout puts on it (the
#          key in the US Q position types A, and is judged A).
# Under both, a key that types no Latin letter counts as a wrong key. The control (a plain
# Qt line edit) must first receive the layout's own letters.
#
#   keyboard_layout_e2e.sh ru,us|fr PROBE_PROGRAM CONTROL PRESS_KEYCODES ARTIFACTS_DIR
set -euo pipefail

if [[ $# -ne 5 || ! $1 =~ ^(ru,us|fr)$ ]]; then
  echo "usage: $0 ru,us|fr PROBE_PROGRAM CONTROL PRESS_KEYCODES ARTIFACTS_DIR" >&2
  exit 2
fi
layout=$1
probe=$2
control=$3
press_keycodes=$4
artifacts=$5
mkdir -p "$artifacts"
source "$(dirname "$0")/e2e_session.sh"
source "$(dirname "$0")/input_methods.sh"  # the control
command -v setxkbmap >/dev/null || skip "setxkbmap is not installed (Debian package x11-xkb-utils)"
[[ -x $press_keycodes ]] || skip "press-keycodes was not built (Debian package libxtst-dev)"

# X key codes of the letter keys, by the letter the US layout puts on them.
declare -A us_keys=(
  [A]=38 [B]=56 [C]=54 [D]=40 [E]=26 [F]=41 [G]=42 [H]=43 [I]=31 [J]=44 [K]=45 [L]=46
  [M]=58 [N]=57 [O]=32 [P]=33 [Q]=24 [R]=27 [S]=39 [T]=28 [U]=30 [V]=55 [W]=25 [X]=53
  [Y]=29 [Z]=52)
key_escape=9
declare -A layout_keys
for letter in "${!us_keys[@]}"; do layout_keys[$letter]=${us_keys[$letter]}; done
case $layout in
  ru,us)
    # Keys 24 and 38 (US Q and A) type й and ф in the Russian layout.
    control_text="йф"
    # Every letter key types a Cyrillic letter: any prompt tells.
    telling_letters=ABCDEFGHIJKLMNOPQRSTUVWY
    # The US [ key types х: a Cyrillic letter with no Latin letter on its key.
    no_letter_key=34 ;;
  fr)
    layout_keys[A]=24 layout_keys[Q]=38 layout_keys[Z]=25 layout_keys[W]=52 layout_keys[M]=47
    control_text="aq"
    # The letters AZERTY swaps with the US layout: the key in the US Q place types A.
    telling_letters=AQ
    # The US M key types a comma.
    no_letter_key=58 ;;
esac

x_session_start 1280x1024
# The keymap set here lasts only while a client holds the server.
setxkbmap -layout "$layout" || fail "setxkbmap -layout $layout failed"
setxkbmap -query | grep -qx "layout: *$layout" ||
  fail "the X server's layout is not $layout: $(setxkbmap -query | xargs)"

### The control: a plain line edit gets the layout's letters for keys 24 and 38
unset QT_IM_MODULE
control_start "$control"
"$press_keycodes" 24 38
wait_for 5 control_has "text $control_text" ||
  fail "keys 24 and 38 did not type '$control_text' under $layout: $(grep '^text' "$work/control.log" | xargs)"
echo "control: keys 24 and 38 typed '$control_text' under $layout"
kill "$control_pid"
wait "$control_pid" 2>/dev/null || true

### The drill: the prompt's letter, pressed as the key the layout puts it on
open_probe_window "$probe"
"$press_keycodes" 65  # Space on Start: the default drill of one minute
wait_for 5 log_has "focus Text1" || fail "Space did not start a drill"

# Five prompts judged correct, one at least of a letter that tells this layout apart: Esc
# skips a prompt (two errors) while none has come by the fifth.
correct=0
escapes=0
told=
while ((correct < 5)); do
  expected=$(grep -o '^expected [0-9]*' "$work/probe.log" | tail -n1 | cut -d' ' -f2)
  [[ $expected -ge 65 && $expected -le 89 ]] || fail "no expected key: '$expected'"
  letter=$(printf "\\$(printf '%03o' "$expected")")
  mark=$(log_lines)
  if [[ -z $told && $correct -eq 4 && $telling_letters != *$letter* ]]; then
    ((escapes < 250)) || fail "no prompt of $telling_letters in 250 draws"
    "$press_keycodes" "$key_escape"
    escapes=$((escapes + 1))
  else
    "$press_keycodes" "${layout_keys[$letter]}"
    correct=$((correct + 1))
    [[ $telling_letters == *$letter* ]] && told+=$letter
  fi
  # A correct key and Esc draw the next prompt, which the probe reports.
  wait_for 2 eval 'tail -n +"$((mark + 1))" "$work/probe.log" | grep -q "^expected "' ||
    fail "under $layout, key ${layout_keys[$letter]} for prompt $letter was not judged correct"
done
echo "under $layout: 5 prompts judged correct (layout-telling: $told), $escapes skipped with Esc"
# A key that types no Latin letter under the layout is a wrong key, whatever the US layout
# puts there.
"$press_keycodes" "$no_letter_key"
sleep 0.3  # a few ticks, so that the live counters show the keys
import -window "$window" "$artifacts/layout-${layout/,/-}.png" 2>/dev/null || true

exit_with_button
for line in "Label1=正確 :  5" "Label2=錯誤 :  $((2 * escapes + 1))" "ended yes"; do
  log_has "$line" || fail "expected '$line' at the end"
done
