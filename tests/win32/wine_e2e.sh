#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# End to end, the Windows face: cangjie-drill.exe under Wine on a private Xvfb server,
# driven with real X key events (xdotool; Wine hands them to the window as Windows key
# codes), read from outside by window-probe.exe (the labels' texts through WM_GETTEXT).
#
#   wine_e2e.sh PROGRAM.exe PROBE.exe ARTIFACTS_DIR
#
# Wine sees no Chinese font (tests/win32/wine-run): the probe proves it, so the Chinese in
# the screenshots is drawn with the faces the program carries. The drill: the window's size
# and fixed texts, "自訂…" chosen with the keyboard and a few seconds typed into the box,
# Space on Start, letters until one is the prompt's (each other one a wrong key), x (never
# an answer), Esc, x held (counted once), the list opened with the mouse (closed by the next
# tick), the time-over box, the results, and Exit with status 0.
set -euo pipefail
here=$(dirname "$0")
source "$here/../../scripts/lib/x_session.sh"
[[ $# -eq 3 ]] || { echo "usage: $0 PROGRAM.exe PROBE.exe ARTIFACTS_DIR" >&2; exit 2; }
program=$1
probe=$2
artifacts=$3
wine_run=$here/wine-run
# Long enough for up to 24 letters on a busy machine (each waits for a tick and a read).
drill_seconds=${WINE_E2E_DRILL_SECONDS:-40}
mkdir -p "$artifacts"
for tool in wine xdotool import identify compare; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps)"
done

x_session_on_fail() {
  echo "--- the window's last states and events:" >&2
  grep '^client=' "$work/watch.log" 2>/dev/null | tail -n 3 >&2
  grep '^event ' "$work/watch.log" 2>/dev/null | tail -n 12 >&2
  [[ -n ${DISPLAY:-} ]] && import -window root "$artifacts/wine-e2e-failure.png" 2>/dev/null
  return 0
}

# The window's newest state line, and one field of it (a control's text by its id, or
# client, focus, combo, dropped, start, box).
state() { grep '^client=' "$work/watch.log" 2>/dev/null | tail -n 1 | tr -d '\r'; }
field() {
  state | tr '|' '\n' | sed -n "s/^ *$1=\(.*\)/\1/p" | sed 's/ *$//' | head -n1
}
word() { state | grep -o "$1=[^ ]*" | head -n1 | cut -d= -f2; }
# The number at the end of a label's text ("正確 :  3"); both live counts at once.
count_of() { field "$1" | grep -o '[0-9]*$'; }
counts() {
  state |
    sed -n 's/.*| 1=[^|]*[^0-9|]\([0-9][0-9]*\) *| 2=[^|]*[^0-9|]\([0-9][0-9]*\) *|.*/\1 \2/p'
}
counts_changed_from() {
  local now
  now=$(counts)
  [[ -n $now && $now != "$1" ]]
}
shot() { import -window root "$artifacts/$1.png"; }
# How many lines the watcher has written: a mark for what comes after it. The events after
# a mark (focus=ID, key=down|up VK, mouse=down|up X,Y), one a line, as they happened.
watch_lines() { wc -l <"$work/watch.log"; }
events_after() { tail -n +"$(($1 + 1))" "$work/watch.log" | tr -d '\r' | sed -n 's/^event //p'; }
# How many times one event happened after a mark.
event_count() { events_after "$1" | grep -cFx -- "$2" || true; }

x_session_start 1280x1024
echo "Xvfb on $DISPLAY"

### Wine sees no Chinese font, and does see fonts (the check can find one)
fonts=$("$wine_run" "$probe" fonts "倉頡字母開始" | tr -d '\r')
latin=$("$wine_run" "$probe" fonts "Start" | tr -d '\r' | tail -n1)
echo "Chinese: $(tail -n1 <<<"$fonts"); Latin: $latin"
[[ $latin =~ ^fonts\ ([0-9]+)\ covering\ ([0-9]+)$ ]] && ((BASH_REMATCH[2] > 0)) ||
  fail "Wine shows no font with Latin letters: the font check would prove nothing ($latin)"
[[ $(tail -n1 <<<"$fonts") =~ covering\ 0$ ]] ||
  fail "Wine can see a Chinese font: $fonts"

### The window opens at its size, with its texts, Start focused
"$wine_run" "$program" >"$work/program.log" 2>&1 &
app_pid=$!
x_session_track "$app_pid"
"$wine_run" "$probe" watch >"$work/watch.log" 2>&1 &
x_session_track $!
wait_for 60 grep -q "client=" "$work/watch.log" || fail "the window did not open"
wait_window "$app_pid" 30 || fail "the window is not on the X server"
xdotool windowfocus --sync "$window" || true
wait_for 10 eval '[[ $(word focus) == 101 ]]' || fail "Start does not have the focus at open"
[[ $(word client) == 1005x732 ]] || fail "client area is $(word client), not 1005x732"
[[ $(word resizable) == 0 ]] || fail "the window can be resized or maximised"
# The window's own picture on the X server: the client area at least, a title bar at most.
shot_when_drawn "$window" "$artifacts/wine-e2e-window.png" || fail "the window was not drawn"
shot wine-e2e-open
shot_size=$(identify -format '%w %h' "$artifacts/wine-e2e-window.png")
read -r shot_width shot_height <<<"$shot_size"
echo "the window's screenshot is ${shot_width}x${shot_height}"
((shot_width >= 1005 && shot_width <= 1005 + 16 && shot_height >= 732 && shot_height <= 732 + 64)) ||
  fail "the window's screenshot is ${shot_width}x${shot_height}, not the 1005x732 client area"
expect_text() {
  [[ $(field "$1") == "$2" ]] || fail "control $1 shows '$(field "$1")', not '$2'"
}
expect_text 82 "倉頡字母"
expect_text 80 "Tolbrisk"
expect_text 91 '按"Esc"會跳至下一個倉頡字母,但每次會以錯兩個計算。'
expect_text 90 "請選擇練習時間 (預設為一分鐘)"
expect_text 101 "開始"
expect_text 102 "離開"
expect_text 105 "成績"
for i in 1 2 3; do expect_text $i "---"; done
expect_text 4 "正確字數："
expect_text 7 "使用時間："

### "自訂…" with the keyboard: Tab twice to the list, Down to its last item; back to Start;
### Space
xdotool key Tab Tab
wait_for 5 eval '[[ $(word focus) == 103 ]]' || fail "Tab did not reach the list (focus $(word focus))"
for _ in 1 2 3 4 5 6 7; do
  combo=$(word combo)
  xdotool key Down
  wait_for 5 eval '[[ $(word combo) != "$combo" ]]' || fail "Down did not move in the list"
done
[[ $(word combo) == 6 ]] || fail "Down did not reach 自訂… (list index $(word combo))"
xdotool key shift+Tab shift+Tab
wait_for 5 eval '[[ $(word focus) == 101 ]]' || fail "Shift+Tab did not come back to Start"
xdotool key space
wait_for 10 eval 'state | grep -q "box=請輸入時間:請輸入時間單位 (秒)："' ||
  fail "Space on Start did not open the duration box"
shot wine-e2e-duration-box
xdotool type --delay 50 "$drill_seconds"
xdotool key Return
# The first tick writes the live labels; until then keys are held.
wait_for 10 eval '[[ $(field 3) == 時間尚餘* ]]' || fail "the drill did not start"
[[ $(word start) == off ]] || fail "Start is still enabled during the drill"

### Letters until one is the prompt's: each other one is a wrong key (the window says which
### prompt it shows only as a picture)
wrong=0
found=
for letter in a b c d e f g h i j k l m n o p q r s t u v w y; do
  before=$(counts)
  xdotool key "$letter"
  wait_for 5 counts_changed_from "$before" ||
    fail "the drill did not count the key '$letter' (correct and wrong stay $before)"
  if [[ $(count_of 1) == 1 ]]; then
    found=$letter
    break
  fi
  wrong=$((wrong + 1))
  [[ $(count_of 2) == "$wrong" ]] || fail "after '$letter' the wrong count is $(count_of 2), not $wrong"
done
[[ -n $found ]] || fail "no letter was the prompt's"
echo "the prompt's letter was '$found', after $wrong wrong letters"
xdotool key x
wait_for 5 eval '[[ $(count_of 2) == $((wrong + 1)) ]]' || fail "x was not counted as one wrong key"
xdotool key Escape
wait_for 5 eval '[[ $(count_of 2) == $((wrong + 3)) ]]' || fail "Esc was not counted as two wrong keys"
[[ $(count_of 1) == 1 ]] || fail "the correct count changed to $(count_of 1)"

### A held key counts once: x held until the X server's repeats reach the window (the time-over
### box's count shows it counted once, when every key has long been judged)
xset q | grep -q "auto repeat: *on" || fail "the X server does not repeat held keys: the check would prove nothing"
mark=$(watch_lines)
xdotool keydown x
# The press and two repeats, however long a busy machine takes to send them.
wait_for 15 eval '(($(event_count "$mark" "key=down 58") >= 3))' || {
  xdotool keyup x
  fail "the held x reached Wine $(event_count "$mark" "key=down 58") times, not repeated"
}
xdotool keyup x
echo "x held: Wine had $(event_count "$mark" "key=down 58") presses of it"
wait_for 5 eval '[[ $(count_of 2) == $((wrong + 4)) ]]' || fail "the held x was not counted once (wrong count $(count_of 2), not $((wrong + 4)))"

### The list opened with the mouse during the drill: the next tick closes it and gives the
### keyboard back to the key box
read -r window_x window_y < <(xdotool getwindowgeometry "$window" |
  sed -n 's/ *Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
# The list is open for less than a tick, too short for a state read to be sure to see it: the
# watcher's events say that the click gave it the focus, then that the key box took it back.
mark=$(watch_lines)
xdotool mousemove $((window_x + 60)) $((window_y + 530)) click 1
wait_for 10 eval 'events_after "$mark" | grep -qx "focus=103"' ||
  fail "the click did not reach the list (the mouse events Wine had: $(events_after "$mark" | grep '^mouse=' | xargs))"
key_box_back() { events_after "$mark" | sed -n '/^focus=103$/,$p' | grep -qx "focus=104"; }
wait_for 5 eval 'key_box_back && [[ $(word dropped) == 0 && $(word focus) == 104 ]]' ||
  fail "the tick did not close the list and give the key box the keyboard"
shot wine-e2e-drill

### Time over, the box, the results
wait_for $((drill_seconds + 30)) eval 'state | grep -q "box=Cangjie Drill:"' ||
  fail "the time-over box did not open"
box=$(state | grep -o "box=.*")
[[ $box == "box=Cangjie Drill:"*"正確 :  1"*"錯誤 :  $((wrong + 4))"* ]] ||
  fail "the time-over box says $box, not 1 correct and $((wrong + 4)) wrong (the held x once)"
sleep 0.5
shot wine-e2e-time-over
xdotool key Return
wait_for 10 eval '[[ $(field 4) == 正確字數：* && $(field 4) != 正確字數： ]]' ||
  fail "the results were not filled"
sleep 0.3
shot wine-e2e-results
expect_text 4 "正確字數： 1"
expect_text 5 "錯誤字數： $((wrong + 4))"
expect_text 7 "使用時間：$drill_seconds 秒"
[[ $(word start) == on ]] || fail "Start is not enabled again after the drill"

### Exit: Tab to it, Space; the program ends with status 0
for _ in 1 2 3 4; do
  focus=$(word focus)
  [[ $focus == 102 ]] && break
  xdotool key Tab
  wait_for 5 eval '[[ $(word focus) != "$focus" ]]' || fail "Tab did not move the focus from $focus"
done
[[ $(word focus) == 102 ]] || fail "Tab did not reach Exit (focus $(word focus))"
xdotool key space
wait_exit "$app_pid" Exit 20
echo "drill of $drill_seconds s under Wine: 1 correct, $((wrong + 4)) wrong as expected; Exit ended it"
echo "screenshots in $artifacts"
