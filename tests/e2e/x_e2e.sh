#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# End to end: the built program on a private Xvfb server, driven with real key and mouse
# events (XTest through xdotool), one named case a run.
#
#   x_e2e.sh CASE PROBE_PROGRAM PROGRAM CONTROL PRESS_KEYCODES ARTIFACTS_DIR
#
# PROBE_PROGRAM is the program built with the test probe (tests/support/probe), PROGRAM the
# program as shipped, CONTROL a plain Qt line edit that says what it received (the proof
# that an input method or a keyboard layout is on), PRESS_KEYCODES a key presser by X key
# code. Screenshots go to ARTIFACTS_DIR. The cases:
#   drill_under_xvfb          a drill of 3 s typed into "自訂…", then the program as shipped
#                             at scale 2
#   key_storm                 5,000 keys in one drill, each judged once, memory flat
#   start_pressed_twice       Start pressed twice within a tick
#   list_opened_during_drill  the duration list's popup must not keep the keyboard
#   held_key                  a letter key held for 1.5 s under the X server's auto-repeat
#                             counts once
#   menu_key                  the Menu key is a wrong key, and opens no menu
#   input_method_ibus, input_method_fcitx5   a drill under a Cangjie input method
#   layout_ru_us, layout_fr   letter keys under other keyboard layouts
# Exit status 77: a package the case needs is missing (scripts/deps installs them all).
set -euo pipefail

usage() { usage_of_cases "PROBE_PROGRAM PROGRAM CONTROL PRESS_KEYCODES ARTIFACTS_DIR"; }
here=$(dirname "$0")
source "$here/../../scripts/lib/x_session.sh"
source "$here/../../scripts/lib/probe_driver.sh"
source "$here/input_methods.sh"
[[ $# -eq 6 ]] || usage
test_case=$1
probe=$2
program=$3
control=$4
press_keycodes=$5
artifacts=$6
mkdir -p "$artifacts"
for tool in xdotool import identify compare; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

x_session_on_fail() {
  probe_logs_on_fail probe.log probe.err control.log control.err ibus.log fcitx5.log
  [[ -n ${DISPLAY:-} ]] && import -window root "$artifacts/e2e-failure.png" 2>/dev/null
  return 0
}

keys() { xdotool key "$@"; }
# Without a window manager nobody hands the keyboard back to the window: do what one would.
give_keyboard() { xdotool windowfocus --sync "$window"; }
# A screenshot of the drill's window, or of the whole screen with `root`.
shot() {
  if [[ $1 == root ]]; then
    import -window root "$artifacts/$2.png"
  else
    import -window "$window" "$artifacts/$1.png"
  fi
}
window_geometry() { xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p'; }

# Starts the probe build, waits for its window (sets `window`), gives it the keyboard and
# waits until Start has the focus, as it does at open.
open_probe_window() {
  start_program "$probe"
  wait_window "$app_pid" || fail "the window did not show"
  give_keyboard
  wait_for 10 log_has "focus Command1" || fail "Start does not have the focus at open"
}

# Clicks a control of the window by its name, where the probe says it lies.
click_control() {
  local at
  at=$(centre_of "$1") || fail "the probe reported no rectangle for $1"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $at click 1
}

# Ends the program with Exit, and fails unless it ends cleanly.
exit_with_button() {
  click_control Command2
  wait_exit "$app_pid" Exit
}

case_drill_under_xvfb() {
  # The screen is large enough for the window at scale 2.
  x_session_start 2304x1728
  echo "Xvfb on $DISPLAY"

  ### A drill at scale 1, with the probe
  open_probe_window
  local geometry
  geometry=$(window_geometry)
  [[ $geometry == 1005x732 ]] || fail "window is $geometry, not 1005x732"
  shot_when_drawn "$window" "$artifacts/e2e-scale1-open.png" || fail "the window was not drawn"

  open_custom_duration_box
  xdotool type --delay 50 3
  confirm_duration
  read_prompt_letter
  echo "pressing the prompt's letter '$letter', then 'x' and Escape"
  keys "$letter" x Escape
  wait_counters 1 3
  sleep 0.2  # their paint
  shot e2e-scale1-drill

  wait_for 15 log_has "modal Cangjie Drill" || fail "the time-over box did not open"
  sleep 0.5  # the box's first paint
  shot root e2e-scale1-time-over
  close_time_over_box
  sleep 0.3  # the results' paint
  shot e2e-scale1-results

  # Exit, with the mouse: the centre of Command2, where the probe says it is.
  local exit_x exit_y
  read -r exit_x exit_y < <(centre_of Command2) || fail "the probe reported no rectangle for Command2"
  exit_with_button
  expect_lines "Label1=正確 :  1" "Label2=錯誤 :  3" "Label3=時間尚餘 : 0 秒" \
    "Label4=正確字數： 1" "Label5=錯誤字數： 3" "Label6=平均速度：0.333 字每秒" \
    "Label7=使用時間：3 秒" "ended yes"
  echo "scale 1: drill of 3 s with one correct key, one wrong key and Esc: results as expected"

  ### The program as shipped at scale 2: opens at twice the size, starts, and Exit ends it
  QT_SCALE_FACTOR=2 start_program "$program"
  wait_window "$app_pid" || fail "the window did not show at scale 2"
  give_keyboard
  geometry=$(window_geometry)
  [[ $geometry == 2010x1464 ]] || fail "window at scale 2 is $geometry, not 2010x1464"
  shot_when_drawn "$window" "$artifacts/e2e-scale2-open.png" || fail "the window was not drawn at scale 2"
  keys space
  # The program as shipped says nothing: a few ticks, so that the counters show.
  sleep 1.5
  shot e2e-scale2-drill
  # Everything is twice as far from the window's corner as at scale 1.
  xdotool mousemove --window "$window" $((2 * exit_x)) $((2 * exit_y)) click 1
  wait_exit "$app_pid" "Exit at scale 2"
  echo "scale 2: window 2010x1464, Exit ends the program"
  echo "screenshots in $artifacts"
}

# 5,000 real X key events during one drill, sent as fast as the X server takes them. Every
# key must be judged exactly once (each letter scores one correct or one error, each Esc
# two errors), the program must survive, and its memory must stay flat.
case_key_storm() {
  local keys_total=${KEY_STORM_KEYS:-5000} drill_seconds=30
  # A leak of a kilobyte a key would show well above this.
  local rss_growth_limit_kb=2048
  rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status"; }
  # The probe reports a burst once no key has come for a while; the mark is taken as the
  # last key leaves, before the program can have fallen quiet.
  caught_up() {
    local mark
    mark=$(log_lines)
    wait_for 10 eval 'tail -n +"$((mark + 1))" "$work/probe.log" | grep -q "^burst "' ||
      fail "the program did not catch up with the storm: no burst report"
  }

  x_session_start 1280x1024
  open_probe_window
  # Choose "自訂…" and type the drill length, as a user would.
  open_custom_duration_box
  xdotool type --delay 20 "$drill_seconds"
  confirm_duration

  # The storm: random letters (x included, never an answer) with about one Esc in ten.
  # No key follows itself: a release and a press of the same key in the same millisecond is
  # what the X server's own auto-repeat sends, and a held key counts once.
  local letters=(a b c d e f g h i j k l m n o p q r s t u v w x y)
  local storm=() escapes=0 previous='' key i
  for ((i = 0; i < keys_total; i++)); do
    key=$previous
    while [[ $key == "$previous" ]]; do
      if ((RANDOM % 10 == 0)); then key=Escape; else key=${letters[RANDOM % 25]}; fi
    done
    [[ $key == Escape ]] && escapes=$((escapes + 1))
    storm+=("$key")
    previous=$key
  done
  local letters_sent=$((keys_total - escapes))
  # Two equal halves, each followed by the probe's word that the program has caught up (a
  # burst report, once no key came for a while): the first warms what any widget fills
  # once and the event queues to their burst size, so memory after the second half must
  # stay where the first left it.
  local half=$((keys_total / 2)) start_ns sent_ms rss_before='' rss_after catch_up_ms=0
  local caught_up_ns
  start_ns=$(date +%s%N)
  for ((i = 0; i < keys_total; i += 500)); do
    xdotool key --delay 0 "${storm[@]:i:500}"
    if ((i + 500 == half)); then
      caught_up_ns=$(date +%s%N)
      caught_up
      catch_up_ms=$((($(date +%s%N) - caught_up_ns) / 1000000))
      rss_before=$(rss_kb)
    fi
  done
  sent_ms=$((($(date +%s%N) - start_ns) / 1000000 - catch_up_ms))
  caught_up
  rss_after=$(rss_kb)
  echo "sent $keys_total keys ($letters_sent letters, $escapes Esc) in $sent_ms ms"
  ((sent_ms < (drill_seconds - 5) * 1000)) || fail "the storm took longer than the drill"

  wait_for $((drill_seconds + 20)) log_has "modal Cangjie Drill" || fail "the time-over box did not open"
  close_time_over_box
  shot key-storm-results 2>/dev/null || true
  exit_with_button

  local correct wrong
  correct=$(sed -n 's/^Label4=正確字數： *//p' "$work/probe.log" | tail -n1)
  wrong=$(sed -n 's/^Label5=錯誤字數： *//p' "$work/probe.log" | tail -n1)
  [[ $correct =~ ^[0-9]+$ && $wrong =~ ^[0-9]+$ ]] || fail "no results: '$correct' '$wrong'"
  echo "judged: $correct correct, $wrong errors; memory $rss_before kB -> $rss_after kB"
  ((correct + wrong == letters_sent + 2 * escapes)) ||
    fail "judged $correct + $wrong, sent $letters_sent letters and $escapes Esc"
  ((correct > 0)) || fail "no letter scored: were the keys judged against the prompts?"
  ((rss_after - rss_before <= rss_growth_limit_kb)) ||
    fail "memory grew by $((rss_after - rss_before)) kB over the second half of the storm"
  echo "every key judged exactly once"
}

# Start pressed twice in quick succession from the keyboard: Start turns itself off at the
# first press, and the second press must not land on Exit, which sits next to it in the
# focus order. Each pair of keys, sent within a tick, must leave the program running with a
# drill counting down that judges the prompt's letter.
case_start_pressed_twice() {
  # The key pairs: the two keys a push button takes, twice, and mixed.
  local key_pairs=("Return Return" "space space" "KP_Enter KP_Enter" "Return space" "space Return")
  local pair mark left
  x_session_start 1280x1024
  for pair in "${key_pairs[@]}"; do
    open_probe_window
    # shellcheck disable=SC2086
    xdotool key --delay 20 $pair
    # The first tick hands the keyboard to the key box.
    if ! wait_for 5 log_has "focus Text1"; then
      app_ended && fail "$pair on Start ended the program: $(grep '^focus ' "$work/probe.log" | xargs)"
      fail "$pair on Start: no drill started"
    fi
    press_prompt_letter ||
      fail "$pair on Start: the prompt's letter '$letter' was not judged correct"
    wait_counters 1 0
    app_ended && fail "$pair on Start ended the program"
    sleep 0.2  # the counters' paint
    shot "start-twice-${pair// /-}" 2>/dev/null || true

    exit_with_button
    log_has "Label1=正確 :  1" || fail "$pair on Start: $(grep '^Label1=' "$work/probe.log")"
    # The drill of one minute was counting down when Exit ended it.
    left=$(sed -n 's/^Label3=時間尚餘 : \(.*\) 秒$/\1/p' "$work/probe.log")
    awk -v s="$left" 'BEGIN { exit !(s > 0 && s < 60) }' ||
      fail "$pair on Start: the drill was not counting down: $(grep '^Label3=' "$work/probe.log")"
    echo "$pair on Start: running, drill counting ($left s left), letter judged"
  done
}

# Starts the default one-minute drill (Space on Start) with xev logging to $work/xev.log
# every window mapped on the root window, popups included. A property set on the root
# window tells when xev is listening.
start_drill_watching_popups() {
  command -v xev >/dev/null || fail "xev is not installed (Debian package x11-utils)"
  x_session_start 1280x1024
  open_probe_window
  keys space
  wait_for 5 log_has "focus Text1" || fail "the drill did not start"
  xev -root -event substructure -event property >"$work/xev.log" 2>&1 &
  x_session_track $!
  wait_for 5 eval 'xprop -root -f _E2E_MARK 8s -set _E2E_MARK ready; grep -q _E2E_MARK "$work/xev.log"' ||
    fail "xev did not start: $(cat "$work/xev.log")"
}

# The duration list opened with the mouse during a drill: its popup must not keep the
# keyboard. Once the next tick has come, the prompt's letter must be judged correct.
case_list_opened_during_drill() {
  # The list's popup is a window of its own, mapped on the root window without a window
  # manager's say (override-redirect); it may close again at the next tick, so xev watches
  # for it.
  start_drill_watching_popups
  local mark
  mark=$(log_lines)
  click_control Combo1
  popup_mapped() {
    awk '/^MapNotify/ { map = 1 } /^$/ { map = 0 } map && /override YES/ { found = 1 }
         END { exit !found }' "$work/xev.log"
  }
  wait_for 5 popup_mapped || fail "clicking Combo1 opened no list"
  # The click takes the focus to the list; a tick after it hands it back to the key box.
  focus_went_and_came_back() {
    tail -n +"$((mark + 1))" "$work/probe.log" |
      awk '/^focus / && $0 != "focus Text1" { away = 1 } away && $0 == "focus Text1" { back = 1 }
           END { exit !back }'
  }
  wait_for 5 focus_went_and_came_back || fail "no tick gave the focus back to the key box"

  press_prompt_letter ||
    fail "the prompt's letter '$letter' typed after the list was opened was not judged correct"
  echo "list opened with the mouse: '$letter' judged correct"
  wait_counters 1 0

  # Exit; a click while a popup is still open only closes the popup.
  for _ in 1 2; do
    click_control Command2
    wait_for 3 app_ended && break
  done
  wait_exit "$app_pid" Exit
  expect_lines "Label1=正確 :  1" "Label2=錯誤 :  0" "ended yes"
  echo "one correct key, no error"
}

# A letter key held down with the X server's auto-repeat on, as a learner who leans on a
# key, until the server has repeated it five times: the server sends a release and a press
# of the key each repeat, and the key counts once. The probe's burst reports say how many presses reached the key box (the
# repeats are really there), the live counters how many were judged.
case_held_key() {
  command -v xset >/dev/null || skip "xset is not installed (Debian package x11-xserver-utils)"
  x_session_start 1280x1024
  # A desktop's usual auto-repeat: after half a second, 33 a second.
  xset r on
  xset r rate 500 33
  xset q | grep -q "auto repeat: *on" || fail "auto-repeat is off: $(xset q | grep -i repeat | xargs)"
  xset q | grep -q "auto repeat delay: *500 *repeat rate: *33" ||
    fail "auto-repeat is not at 500 ms, 33 a second: $(xset q | grep -i "repeat delay" | xargs)"
  open_probe_window
  keys space  # Space on Start: the default drill of one minute
  wait_for 5 log_has "focus Text1" || fail "the drill did not start"

  # x is never a prompt's answer: every judged press of it is one error. The probe reports
  # a burst once no key came for a while: the first press makes one before the repeats
  # start, the last repeat another after the key comes up.
  local mark up presses
  command -v xev >/dev/null || fail "xev is not installed (Debian package x11-utils)"
  xev -id "$window" -event keyboard >"$work/xev-keys.log" 2>&1 &
  x_session_track $!
  mark=$(log_lines)
  xdotool keydown x
  # Held until xev has seen the press and five repeats reach the window, however long a busy
  # machine takes: a time would prove nothing on a machine too busy to repeat in it.
  x_presses() { grep -c '^KeyPress event' "$work/xev-keys.log" || true; }
  wait_for 20 eval '(($(x_presses) >= 6))' || {
    xdotool keyup x
    fail "the X server sent $(x_presses) presses of the held x, not a press and five repeats"
  }
  up=$(log_lines)
  xdotool keyup x
  burst_after() { tail -n +"$(($1 + 1))" "$work/probe.log" | grep -q "^burst "; }
  wait_for 5 burst_after "$up" || fail "no burst report after the held key came up"
  presses=$(tail -n +"$((mark + 1))" "$work/probe.log" |
    sed -n 's/^burst keys=\([0-9]*\) .*/\1/p' | awk '{ keys += $1 } END { print keys + 0 }')
  echo "held x: the X server sent $(x_presses) presses before it came up, $presses reached the key box"
  ((presses >= 5)) || fail "only $presses presses of the held key arrived: auto-repeat did not reach the program"
  # Every press has been handled: the next tick shows what they counted.
  wait_counters 0 1

  # Let go, then a press of its own: the same key counts again, and the prompt's letter too.
  keys x
  wait_counters 0 2
  press_prompt_letter || fail "the prompt's letter '$letter' was not judged correct"
  wait_counters 1 2
  exit_with_button
  expect_lines "Label1=正確 :  1" "Label2=錯誤 :  2" "ended yes"
  echo "a held key counted once, a new press again"
}

# The Menu key during a drill: the key box has no menu to open, and the key is judged like
# any other wrong key. The X server maps any menu (a popup, override-redirect) where xev
# sees it.
case_menu_key() {
  start_drill_watching_popups

  keys Menu
  wait_counters 0 1
  press_prompt_letter || fail "the prompt's letter '$letter' after Menu was not judged correct"
  wait_counters 1 1
  if awk '/^MapNotify/ { map = 1 } /^$/ { map = 0 } map && /override YES/ { found = 1 }
          END { exit !found }' "$work/xev.log"; then
    fail "the Menu key opened a menu"
  fi
  exit_with_button
  expect_lines "Label1=正確 :  1" "Label2=錯誤 :  1" "ended yes"
  echo "Menu judged as one wrong key, no menu opened"
}

# The program under a real Cangjie input method ($1): IBus with its cangjie engine, or
# fcitx5 with Rime's cangjie5 schema, on a private home and session bus.
# First the control must receive 日 committed for the Cangjie code A: the input method is on
# and reaches Qt. Then the program must hold an input context of its own. Then a drill as a
# learner with the input method on would run it: "自訂…", 12.5 typed into the input box
# (the input method would make the "." a punctuation candidate and the digits
# full-width), the prompt's letter and a wrong letter typed into the key box. The drill
# must last the 12.5 seconds typed and judge both letters.
input_method_case() {
  local input_method=$1 drill_typed=12.5 drill_tenths=125 mark try digit drill_ms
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
    keys "${im_code_keys[0]}"
    wait_for 2 eval 'control_after_has "$mark" "^preedit " || control_after_has "$mark" "^text a$"' ||
      fail "the control got nothing for A: $(cat "$work/control.log")"
    control_after_has "$mark" "^text a$" || break
    ((try < 20)) || fail "A reached the control as a plain letter $try times: the input method is off"
    mark=$(control_lines)
    keys BackSpace
    wait_for 2 control_after_has "$mark" "^text $" || fail "BackSpace did not clear the control"
    # The engine goes on loading: give it a moment before the next try.
    sleep 0.5
  done
  ((try == 1)) || echo "control: the input method took A at try $try"
  keys "${im_code_keys[@]:1}"
  wait_for 10 control_has "commit 日" ||
    fail "the control got no 日 for A, ${im_code_keys[*]:1}: $(cat "$work/control.log")"
  echo "control: ${im_code_keys[*]} committed 日"
  # What the input method makes of a digit, for the record: the box the program asks the
  # drill length in must cope with it.
  keys 3
  wait_for 10 eval 'grep -q "^text 日." "$work/control.log"' ||
    fail "the control got nothing for the 3 key: $(cat "$work/control.log")"
  digit=$(sed -n 's/^text 日//p' "$work/control.log" | tail -n1)
  printf 'control: the 3 key gave "%s" (U+%04X)\n' "$digit" "'$digit"
  shot root "ime-$input_method-control" 2>/dev/null || true
  control_stop

  ### The program: attached to the input method
  im_note_contexts
  open_probe_window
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
  # engine serving it, "." would open its punctuation candidates and "12.5" arrive as
  # "１２5", a drill of 125 s.
  keys 1 2 period 5
  sleep 0.2  # the box's paint
  shot root "ime-$input_method-input-box" 2>/dev/null || true
  confirm_duration

  ### The key box: the prompt's letter scores, another letter is an error
  press_prompt_letter ||
    fail "the prompt's letter '$letter' was not judged correct with $input_method on"
  keys x

  ### The drill lasts the 12.5 seconds typed, not 125 or the default minute
  wait_for $((drill_tenths / 10 + 10)) log_has "modal Cangjie Drill" ||
    fail "no time-over $((drill_tenths / 10 + 10)) s after the input box closed: the $drill_typed typed with $input_method on was not read as $drill_typed seconds"
  drill_ms=$((($(date +%s%N) - box_closed_ns) / 1000000))
  echo "time over ${drill_ms} ms after the input box closed"
  ((drill_ms > drill_tenths * 100 - 1000)) ||
    fail "time over ${drill_ms} ms after the input box closed, before the $drill_typed s typed"
  close_time_over_box
  exit_with_button
  expect_lines "Label4=正確字數： 1" "Label5=錯誤字數： 1" "Label7=使用時間：$drill_typed 秒" \
    "ended yes"
  echo "with $input_method on: the typed $drill_typed was read as $drill_typed s, one correct and one wrong letter judged"
}
case_input_method_ibus() { input_method_case ibus; }
case_input_method_fcitx5() { input_method_case fcitx5; }

# Letter keys under another keyboard layout ($1), pressed as physical keys (X key codes
# through XTest), so that the layout decides what they mean:
#   ru,us  Russian first, US second: a key that types a Cyrillic letter is judged as the
#          Latin letter the same key types in the US layout;
#   fr     AZERTY, a Latin layout: a key is judged as the letter the layout puts on it (the
#          key in the US Q position types A, and is judged A).
# Under both, a key that types no Latin letter counts as a wrong key. The control (a plain
# Qt line edit) must first receive the layout's own letters.
layout_case() {
  local layout=$1
  command -v setxkbmap >/dev/null || skip "setxkbmap is not installed (Debian package x11-xkb-utils)"
  [[ -x $press_keycodes ]] || skip "press-keycodes was not built (Debian package libxtst-dev)"

  # X key codes of the letter keys, by the letter the US layout puts on them.
  local -A us_keys=(
    [A]=38 [B]=56 [C]=54 [D]=40 [E]=26 [F]=41 [G]=42 [H]=43 [I]=31 [J]=44 [K]=45 [L]=46
    [M]=58 [N]=57 [O]=32 [P]=33 [Q]=24 [R]=27 [S]=39 [T]=28 [U]=30 [V]=55 [W]=25 [X]=53
    [Y]=29 [Z]=52)
  local key_escape=9 control_text telling_letters no_letter_key letter
  local -A layout_keys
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
  control_stop

  ### The drill: the prompt's letter, pressed as the key the layout puts it on
  open_probe_window
  "$press_keycodes" 65  # Space on Start: the default drill of one minute
  wait_for 5 log_has "focus Text1" || fail "Space did not start a drill"

  # Five prompts judged correct, one at least of a letter that tells this layout apart: Esc
  # skips a prompt (two errors) while none has come by the fifth.
  local correct=0 escapes=0 told= expected mark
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
    wait_for 2 new_prompt_after "$mark" ||
      fail "under $layout, key ${layout_keys[$letter]} for prompt $letter was not judged correct"
  done
  echo "under $layout: 5 prompts judged correct (layout-telling: $told), $escapes skipped with Esc"
  # A key that types no Latin letter under the layout is a wrong key, whatever the US layout
  # puts there.
  "$press_keycodes" "$no_letter_key"
  wait_counters 5 $((2 * escapes + 1))
  sleep 0.2  # the counters' paint
  shot "layout-${layout/,/-}" 2>/dev/null || true

  exit_with_button
  expect_lines "Label1=正確 :  5" "Label2=錯誤 :  $((2 * escapes + 1))" "ended yes"
}
case_layout_ru_us() { layout_case ru,us; }
case_layout_fr() { layout_case fr; }

declare -F "case_$test_case" >/dev/null || usage
"case_$test_case"
