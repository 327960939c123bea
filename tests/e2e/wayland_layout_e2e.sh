#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Letter keys under a non-Latin keyboard layout on Wayland, pressed as physical keys on a
# virtual keyboard whose keymap holds the layouts a desktop would give (wayland-keys), on a
# headless sway:
#   ru,us  Russian first, US second: a key that types a Cyrillic letter is judged as the
#          Latin letter the same key types in the US layout;
#   ru,fr  Russian first, AZERTY second: judged as AZERTY's letter on that key (the key in
#          the US Q place types й, and is judged A). Only a program that read the
#          compositor's keymap can tell: the key's US place would say Q.
# Under ru,us the learner then switches to ru,fr in another window and comes back: the
# keys must count as AZERTY's letters.
# A key that types a Cyrillic letter with no Latin letter on its key counts as a wrong key.
# The control (a plain Qt line edit) must first receive the Russian letters.
#
#   wayland_layout_e2e.sh ru,us|ru,fr PROBE_PROGRAM CONTROL WAYLAND_KEYS ARTIFACTS_DIR
set -euo pipefail

if [[ $# -ne 5 || ! $1 =~ ^(ru,us|ru,fr)$ ]]; then
  echo "usage: $0 ru,us|ru,fr PROBE_PROGRAM CONTROL WAYLAND_KEYS ARTIFACTS_DIR" >&2
  exit 2
fi
layouts=$1
probe=$2
control=$3
wayland_keys=$4
artifacts=$5
mkdir -p "$artifacts"
source "$(dirname "$0")/../../scripts/lib/x_session.sh"
source "$(dirname "$0")/../../scripts/lib/wayland_session.sh"
if [[ ! -x $wayland_keys ]]; then
  echo "SKIP: wayland-keys was not built (Debian package libwayland-dev)"
  exit 77
fi

x_session_on_fail() {
  local log
  for log in probe.log probe.err control.log control.err sway.log; do
    [[ -s $work/$log ]] || continue
    echo "--- $log (last lines)" >&2
    tail -n 25 "$work/$log" >&2
  done
  [[ -n ${wayland_env[*]:-} ]] && as_user grim - >"$artifacts/wayland-layout-failure.png" 2>/dev/null
  return 0
}
log_has() { grep -qFx -- "$1" "$work/probe.log"; }
log_lines() { wc -l <"$work/probe.log"; }
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
press() { as_user "$wayland_keys" "$layouts" "$@" || fail "wayland-keys could not press $*"; }

# Key numbers of the letter keys, by the letter the US layout puts on them.
declare -A layout_keys=(
  [A]=38 [B]=56 [C]=54 [D]=40 [E]=26 [F]=41 [G]=42 [H]=43 [I]=31 [J]=44 [K]=45 [L]=46
  [M]=58 [N]=57 [O]=32 [P]=33 [Q]=24 [R]=27 [S]=39 [T]=28 [U]=30 [V]=55 [W]=25 [X]=53
  [Y]=29 [Z]=52)
key_escape=9
key_space=65
case $layouts in
  ru,us)
    telling_letters=ABCDEFGHIJKLMNOPQRSTUVWY ;;
  ru,fr)
    layout_keys[A]=24 layout_keys[Q]=38 layout_keys[Z]=25 layout_keys[W]=52 layout_keys[M]=47
    # The letters AZERTY puts elsewhere than the US layout.
    telling_letters=AQWM ;;
esac
# The US [ key types х in the Russian layout, and no letter in US or AZERTY.
no_letter_key=34

wayland_session_start 1
probe=$(user_program "$probe")
control=$(user_program "$control")
wayland_keys=$(user_program "$wayland_keys")
user_command

### The control: a plain line edit gets й and ф for keys 24 and 38
"${user_cmd[@]}" "$control" >"$work/control.log" 2>"$work/control.err" &
control_pid=$!
x_session_track "$control_pid"
wait_for 20 grep -qsFx ready "$work/control.log" || fail "the control did not take the focus"
press 24 38
wait_for 5 grep -qFx "text йф" "$work/control.log" ||
  fail "keys 24 and 38 did not type 'йф' under $layouts: $(grep '^text' "$work/control.log" | xargs)"
echo "control: keys 24 and 38 typed 'йф' under $layouts"
kill "$control_pid"
wait "$control_pid" 2>/dev/null || true

### The drill: the prompt's letter, pressed as the key the Latin layout puts it on
"${user_cmd[@]}" "$probe" >"$work/probe.log" 2>"$work/probe.err" &
app_pid=$!
x_session_track "$app_pid"
wait_for 20 log_has "focus Command1" || fail "the window did not open with Start focused"
grep -qx "platform wayland 1" "$work/probe.log" ||
  fail "the program reports '$(grep '^platform' "$work/probe.log")', not Wayland"
press "$key_space"
wait_for 5 log_has "focus Text1" || fail "Space did not start a drill"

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
    wait_for 2 eval 'tail -n +"$((mark + 1))" "$work/probe.log" | grep -q "^expected "' ||
      fail "under $layouts, key ${layout_keys[$letter]} for prompt $letter was not judged correct"
  done
  correct=$((correct + judged))
  echo "under $layouts: $1 prompts judged correct (layout-telling: $told), $escapes skipped with Esc so far"
}
correct=0
escapes=0
judge_prompts 5

if [[ $layouts == ru,us ]]; then
  # The learner adds AZERTY behind Russian in the desktop's settings, in another window
  # (here the control, typed into on a keyboard with the new keymap), and comes back: the
  # keymap is read again, and й now counts as AZERTY's A.
  "${user_cmd[@]}" "$control" >"$work/control.log" 2>"$work/control.err" &
  control_pid=$!
  x_session_track "$control_pid"
  wait_for 20 grep -qsFx ready "$work/control.log" || fail "the control did not take the focus"
  wait_for 5 eval '[[ $(grep "^focus " "$work/probe.log" | tail -n1) == "focus -" ]]' ||
    fail "the drill window kept the keyboard while the control had it"
  layouts=ru,fr
  press 24
  wait_for 5 grep -qFx "text й" "$work/control.log" || fail "key 24 did not type й under ru,fr"
  mark=$(log_lines)
  kill "$control_pid"
  wait "$control_pid" 2>/dev/null || true
  wait_for 5 eval 'tail -n +"$((mark + 1))" "$work/probe.log" | grep -qx "focus Text1"' ||
    fail "the drill window did not get the keyboard back"
  layout_keys[A]=24 layout_keys[Q]=38 layout_keys[Z]=25 layout_keys[W]=52 layout_keys[M]=47
  telling_letters=AQWM
  judge_prompts 1
fi
press "$no_letter_key"
sleep 0.3
wayland_shot "$artifacts/wayland-layout-${layouts/,/-}.png"
as_user swaymsg '[title="^Zarvonet$"] kill' >/dev/null || fail "sway could not close the window"
wait_for 10 app_ended || fail "the close box did not end the program"
wait "$app_pid" || fail "the program did not end with status 0"
for line in "Label1=正確 :  $correct" "Label2=錯誤 :  $((2 * escapes + 1))" "ended yes"; do
  log_has "$line" || fail "expected '$line' at the end"
done
