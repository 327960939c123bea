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
# and fixed texts, "自訂…" chosen with the keyboard, a length out of range refused, a few
# seconds typed into the box, Space on Start, letters until one is the prompt's (each other
# one a wrong key), x (never an answer), Esc, x held (counted once), the list opened with the
# mouse (closed by the next tick), the time-over box, the results, Tab round to Start, and
# Exit with status 0.
set -euo pipefail
here=$(dirname "$0")
source "$here/../../scripts/lib/x_session.sh"
source "$here/watch_log.sh"
[[ $# -eq 3 ]] || { echo "usage: $0 PROGRAM.exe PROBE.exe ARTIFACTS_DIR" >&2; exit 2; }
program=$1
probe=$2
artifacts=$3
wine_run=$here/wine-run
# Long enough for up to 24 letters on a busy machine (each waits for a tick and a read).
drill_seconds=${WINE_E2E_DRILL_SECONDS:-40}
mkdir -p "$artifacts"
for tool in wine xdotool import identify compare xprop rsvg-convert python3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps)"
done

x_session_on_fail() {
  echo "--- the window's last states and events:" >&2
  grep '^client=' "$work/watch.log" 2>/dev/null | tail -n 3 >&2
  grep '^event ' "$work/watch.log" 2>/dev/null | tail -n 12 >&2
  grep -v '^client=\|^event ' "$work/watch.log" 2>/dev/null | tail -n 5 >&2
  [[ -n ${DISPLAY:-} ]] && import -window root "$artifacts/wine-e2e-failure.png" 2>/dev/null
  return 0
}

shot() { import -window root "$artifacts/$1.png"; }

### What the Windows face once did otherwise than the Qt face (each case on its own, called
### from the drill below)

# The colours of the screen at "X Y" points (one a line on stdin), one RRGGBB a line.
colours_at() {
  local format=""
  while read -r x y; do format+="%[hex:p{$x,$y}]\n"; done
  import -window root "$work/colours.png"
  convert "$work/colours.png" -format "$format" info: | cut -c1-6
}

# The background's figures are drawn: white inside every figure, and the field (the form's
# colour, as the probe reads it from the form) on the ring just around every head.
check_figures_drawn() {
  "$wine_run" "$probe" figures | tr -d '\r' >"$work/figures.txt"
  local field_colour
  field_colour=$(sed -n 's/^field-colour //p' "$work/figures.txt")
  [[ -n $field_colour ]] || fail "the probe did not find the figures: $(cat "$work/figures.txt")"
  local white_colours
  white_colours=$(sed -n 's/^white //p' "$work/figures.txt" | colours_at | sort | uniq -c)
  [[ $(wc -l <<<"$white_colours") == 1 && $white_colours =~ FFFFFF ]] ||
    fail "the figures are not white inside: $(tr '\n' ' ' <<<"$white_colours")"
  local heads_on_field
  heads_on_field=$(paste -d' ' <(sed -n 's/^field \([0-9]*\) .*/\1/p' "$work/figures.txt") \
    <(sed -n 's/^field [0-9]* //p' "$work/figures.txt" | colours_at) |
    awk -v field="$field_colour" '$2 == field { n[$1]++ } END { for (h in n) if (n[h] >= 3) c++; print c + 0 }')
  local heads
  heads=$(sed -n 's/^field \([0-9]*\) .*/\1/p' "$work/figures.txt" | sort -u | wc -l)
  ((heads > 0 && heads_on_field == heads)) ||
    fail "only $heads_on_field of $heads figures' heads stand on the field ($field_colour)"
  echo "the $heads figures are drawn: white inside, on the field around their heads"
}

# The number of columns of the open box's edit field with ink in them: a pixel darker than
# 70 % grey (the text is smoothed, in colour at its edges; the caret makes one column at
# most).
inked_columns() {
  local x y w h
  read -r x y w h _ < <("$wine_run" "$probe" box-edit | tr -d '\r')
  import -window root -crop "$((w - 4))x$((h - 4))+$((x + 2))+$((y + 2))" +repage "$work/edit.png"
  convert "$work/edit.png" -colorspace gray -threshold 70% -negate -scale "$((w - 4))x1!" \
    -threshold 0 txt:- | grep -c 'gray(255)\|#FFFFFF\|white' || true
}

# Full-width digits put into the length box are drawn there (the box's face holds them),
# then taken out again. Pasted, as a learner would: the box switches input methods off, and
# xdotool's typing of a character missing from the X keymap remaps a key under Wine's feet.
# The inked columns once the edit field is drawn: the same in two looks in a row.
settled_inked_columns() {
  local last now _
  last=$(inked_columns)
  for _ in $(seq 40); do
    now=$(inked_columns)
    [[ $now == "$last" ]] && echo "$now" && return 0
    last=$now
  done
  return 1
}

check_full_width_digits_drawn() {
  local before after=0
  before=$(settled_inked_columns) || fail "the length box's edit field did not settle"
  "$wine_run" "$probe" clipboard "１２" || fail "the probe could not put the digits on the clipboard"
  xdotool key ctrl+v
  wait_for 5 eval '[[ $("$wine_run" "$probe" box-edit | tr -d "\r") == *" １２" ]]' ||
    fail "the length box did not take the full-width digits: $("$wine_run" "$probe" box-edit)"
  wait_for 10 eval 'after=$(inked_columns); ((after >= before + 4))' ||
    fail "the full-width digits in the length box are not drawn ($before inked columns, then $after)"
  shot wine-e2e-full-width-digits
  xdotool key BackSpace BackSpace
  wait_for 5 eval '[[ $("$wine_run" "$probe" box-edit | tr -d "\r") =~ ^[0-9]+\ [0-9]+\ [0-9]+\ [0-9]+\ ?$ ]]' ||
    fail "the full-width digits were not taken out of the length box"
  echo "full-width digits in the length box: $after inked columns against $before"
}

# Modifiers and locks pressed alone count nothing; Shift with a letter counts once. Caps
# Lock and Num Lock are pressed twice, to leave them as they were.
check_modifiers_alone_count_nothing() {
  local before_wrong before_correct
  before_wrong=$(count_of Label2)
  before_correct=$(count_of Label1)
  local mark
  mark=$(watch_lines)
  xdotool key shift ctrl alt super Caps_Lock Caps_Lock Num_Lock Num_Lock shift+x
  # Every key reached Wine (x comes last) and the window counted one. The window judges keys
  # in the order they came, and the time-over box's count shows whether any came after.
  wait_for 10 eval '(($(event_count "$mark" "key=up 58") >= 1)) && [[ $(count_of Label2) != "$before_wrong" ]]' ||
    fail "Shift+x after the modifiers was not counted (the keys Wine had: $(events_after "$mark" | grep '^key=' | xargs))"
  [[ $(count_of Label2) == $((before_wrong + 1)) && $(count_of Label1) == "$before_correct" ]] ||
    fail "modifiers alone and Shift+x took the counts from $before_correct/$before_wrong to $(count_of Label1)/$(count_of Label2), not one wrong key more"
  wrong=$((wrong + 1))
  echo "modifiers and locks alone counted nothing; Shift+x counted once"
}

# A length too long for the drill, confirmed with Enter held (repeating fast) until the box
# that says so is open and has had repeats of it: the box stays open, its OK not pressed by
# the Enter that closed the length box. Closed, it leaves no drill running and Start with
# the focus; Space opens the length box again.
check_range_box_stays_open() {
  xdotool type --delay 50 5000
  range_box_open() { state | grep -q "box=Cangjie Drill:輸入的時間超出範圍"; }
  hold_key Return 0d range_box_open ||
    fail "5000 s opened no box about the range, or Return did not repeat ($(state | grep -o "box=.*"))"
  # Wine, with no window manager to withdraw a box it hides, waits up to 2 s for it: a box
  # closed by a repeat would still be read as open until then.
  sleep 3
  state | grep -q "box=Cangjie Drill:輸入的時間超出範圍" ||
    fail "the range box closed without a key of its own"
  shot wine-e2e-range-box
  xdotool key Return
  wait_for 10 eval '! state | grep -q "box=" && [[ $(word focus) == Command1 ]]' ||
    fail "the range box did not close and give Start the focus back (focus $(word focus))"
  [[ $(word start) == on && $(field Label3) != 時間尚餘* ]] || fail "a drill runs after the range box"
  xdotool key space
  wait_for 10 eval 'state | grep -q "box=請輸入時間:"' || fail "Space on Start did not open the length box again"
  echo "a length out of range confirmed with Enter held: the range box stayed open"
}

# From the key box after a drill, Tab goes round to Start, the first control.
check_tab_wraps_to_start() {
  # The information box just closed: Wine hands the focus back when it gets round to it.
  wait_for 5 eval '[[ $(word focus) == Text1 ]]' ||
    fail "the key box does not have the focus after the drill"
  xdotool key Tab
  wait_for 5 eval '[[ $(word focus) == Command1 ]]' ||
    fail "Tab from the key box went to $(word focus), not round to Start"
  echo "Tab from the key box after the drill went round to Start"
}

# After the time-over box the key box has the keys again: F12 opens the information box.
check_f12_after_time_over_box() {
  wait_for 5 eval '[[ $(word focus) == Text1 ]]' ||
    fail "the key box did not get the focus back after the time-over box (focus $(word focus))"
  xdotool key F12
  wait_for 10 eval 'state | grep -q "box=Information:"' ||
    fail "F12 after the time-over box opened no information box"
  shot wine-e2e-information
  xdotool key Return
  wait_for 10 eval '! state | grep -q "box="' || fail "the information box did not close"
  echo "F12 after the time-over box opened the information box"
}

# The window shows the program's own icon, not Wine's: the 32 x 32 one Wine hands the X
# server is the program's SVG drawn at that size, pixel for pixel within a rounding.
check_own_icon() {
  xprop -id "$window" -notype 32c _NET_WM_ICON >"$work/icon.txt"
  rsvg-convert --width 32 --height 32 --output "$work/icon-expected.png" \
    "$here/../../packaging/io.github.cangjiedrill.CangjieDrill.svg"
  convert "$work/icon-expected.png" -depth 8 rgba:"$work/icon-expected.rgba"
  python3 - "$work/icon.txt" "$work/icon-expected.rgba" <<'PY' || fail "the window does not show the program's icon"
import sys
numbers = [int(n) for n in open(sys.argv[1]).read().split("=", 1)[1].replace(",", " ").split()]
icons, at = {}, 0
while at + 2 <= len(numbers):
    width, height = numbers[at], numbers[at + 1]
    icons[(width, height)] = numbers[at + 2 : at + 2 + width * height]
    at += 2 + width * height
expected = open(sys.argv[2], "rb").read()
shown = icons.get((32, 32))
if shown is None:
    sys.exit(f"no 32 x 32 icon among {sorted(icons)}")
off = 0
for k, argb in enumerate(shown):
    a, r, g, b = argb >> 24 & 255, argb >> 16 & 255, argb >> 8 & 255, argb & 255
    red, green, blue, alpha = expected[4 * k : 4 * k + 4]
    if abs(a - alpha) > 64 or (alpha > 128 and max(abs(r - red), abs(g - green), abs(b - blue)) > 64):
        off += 1
print(f"the window's 32 x 32 icon: {off} of {len(shown)} pixels off the program's SVG")
sys.exit(1 if off > len(shown) // 50 else 0)
PY
}

# A prompt picture that is missing is said over its place, and in the log; Enter held on
# Start starts one drill; Alt+F4 still closes the window during a drill. A copy of the program beside a pic folder with the two
# marks only, in the same Wine prefix.
check_missing_prompt_notice() {
  local copy=$work/no-prompts pid
  mkdir -p "$copy/bin/pic"
  cp "$program" "$copy/bin/"
  cp "$(dirname "$program")/pic/correct.bmp" "$(dirname "$program")/pic/incorrect.bmp" "$copy/bin/pic/"
  local prefix
  prefix=$(dirname "$(dirname "$(realpath "$program")")")/wine-prefix
  # The first window's watcher ends once it sees the window gone; a line it wrote after the
  # log was emptied would leave a hole of zero bytes at the log's start.
  wait_for 20 eval '! kill -0 "$watcher_pid" 2>/dev/null' || fail "the first window's watcher did not end"
  : >"$work/watch.log"
  WINEPREFIX=$prefix "$wine_run" "$copy/bin/cangjie-drill.exe" >"$work/no-prompts.log" 2>&1 &
  pid=$!
  x_session_track "$pid"
  WINEPREFIX=$prefix "$wine_run" "$probe" watch >"$work/watch.log" 2>&1 &
  x_session_track $!
  wait_for 60 grep -q "^client=" "$work/watch.log" || fail "the copy without prompts did not open its window"
  wait_window "$pid" 30 || fail "the copy's window is not on the X server"
  xdotool windowfocus --sync "$window" || true
  wait_for 10 eval '[[ $(word focus) == Command1 ]]' ||
    fail "Start does not have the focus in the copy (focus $(word focus))"
  # Enter held on Start, repeating before the first tick: one drill starts, Exit stays
  # unclicked and no repeat counts.
  hold_key Return 0d || fail "Return held on Start did not repeat"
  wait_for 10 eval '[[ $(word hidden) != *PromptNotice* && $(field PromptNotice) == 找不到* ]]' ||
    fail "no notice over the missing prompt (PromptNotice '$(field PromptNotice)', hidden: $(word hidden))"
  sleep 0.3
  kill -0 "$pid" 2>/dev/null || fail "Enter held on Start ended the program: Exit was clicked"
  [[ $(word start) == off && $(counts) == "0 0" ]] ||
    fail "after Enter held on Start: Start $(word start), counts $(counts), not a drill with none"
  echo "Enter held on Start started one drill and clicked nothing more"
  grep -q "is missing or unreadable" "$work/no-prompts.log" ||
    fail "the program did not log the missing prompt: $(cat "$work/no-prompts.log")"
  shot wine-e2e-missing-prompt
  local notice
  notice=$(field PromptNotice)
  xdotool key alt+F4
  wait_exit "$pid" "Alt+F4 during a drill"
  echo "a missing prompt was said over its place: ${notice:0:40}…"
}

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
watcher_pid=$!
x_session_track "$watcher_pid"
wait_for 60 grep -q "client=" "$work/watch.log" || fail "the window did not open"
wait_window "$app_pid" 30 || fail "the window is not on the X server"
check_own_icon
xdotool windowfocus --sync "$window" || true
wait_for 10 eval '[[ $(word focus) == Command1 ]]' || fail "Start does not have the focus at open"
[[ $(word client) == 1005x732 ]] || fail "client area is $(word client), not 1005x732"
[[ $(word resizable) == 0 ]] || fail "the window can be resized or maximised"
# The window's own picture on the X server: the client area at least, a title bar at most.
shot_when_drawn "$window" "$artifacts/wine-e2e-window.png" || fail "the window was not drawn"
shot wine-e2e-open
check_figures_drawn
shot_size=$(identify -format '%w %h' "$artifacts/wine-e2e-window.png")
read -r shot_width shot_height <<<"$shot_size"
echo "the window's screenshot is ${shot_width}x${shot_height}"
((shot_width >= 1005 && shot_width <= 1005 + 16 && shot_height >= 732 && shot_height <= 732 + 64)) ||
  fail "the window's screenshot is ${shot_width}x${shot_height}, not the 1005x732 client area"
expect_text() {
  [[ $(field "$1") == "$2" ]] || fail "control $1 shows '$(field "$1")', not '$2'"
}
expect_text "Label8(2)" "倉頡字母"
expect_text "Label8(0)" "Tolbrisk"
expect_text "Label9(1)" '按"Esc"會跳至下一個倉頡字母,但每次會以錯兩個計算。'
expect_text "Label9(0)" "請選擇練習時間 (預設為一分鐘)"
expect_text Command1 "開始"
expect_text Command2 "離開"
expect_text Frame2 "成績"
for i in 1 2 3; do expect_text Label$i "---"; done
expect_text Label4 "正確字數："
expect_text Label7 "使用時間："

### "自訂…" with the keyboard: Tab twice to the list, Down to its last item; back to Start;
### Space
choose_typed_length_by_keys
xdotool key space
wait_for 10 eval 'state | grep -q "box=請輸入時間:請輸入時間單位 (秒)："' ||
  fail "Space on Start did not open the duration box"
shot wine-e2e-duration-box
check_full_width_digits_drawn
check_range_box_stays_open
xdotool type --delay 50 "$drill_seconds"
xdotool key Return
# The first tick writes the live labels; until then keys are held.
wait_for 10 eval '[[ $(field Label3) == 時間尚餘* ]]' || fail "the drill did not start"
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
  if [[ $(count_of Label1) == 1 ]]; then
    found=$letter
    break
  fi
  wrong=$((wrong + 1))
  [[ $(count_of Label2) == "$wrong" ]] || fail "after '$letter' the wrong count is $(count_of Label2), not $wrong"
done
[[ -n $found ]] || fail "no letter was the prompt's"
echo "the prompt's letter was '$found', after $wrong wrong letters"
xdotool key x
wait_for 5 eval '[[ $(count_of Label2) == $((wrong + 1)) ]]' || fail "x was not counted as one wrong key"
xdotool key Escape
wait_for 5 eval '[[ $(count_of Label2) == $((wrong + 3)) ]]' || fail "Esc was not counted as two wrong keys"
[[ $(count_of Label1) == 1 ]] || fail "the correct count changed to $(count_of Label1)"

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
wait_for 5 eval '[[ $(count_of Label2) == $((wrong + 4)) ]]' || fail "the held x was not counted once (wrong count $(count_of Label2), not $((wrong + 4)))"
check_modifiers_alone_count_nothing

### The list opened with the mouse during the drill: the next tick closes it and gives the
### keyboard back to the key box
read -r window_x window_y < <(xdotool getwindowgeometry "$window" |
  sed -n 's/ *Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
# The list is open for less than a tick, too short for a state read to be sure to see it: the
# watcher's events say that the click gave it the focus, then that the key box took it back.
mark=$(watch_lines)
xdotool mousemove $((window_x + 60)) $((window_y + 530)) click 1
wait_for 10 eval 'events_after "$mark" | grep -qx "focus=Combo1"' ||
  fail "the click did not reach the list (the mouse events Wine had: $(events_after "$mark" | grep '^mouse=' | xargs))"
key_box_back() { events_after "$mark" | sed -n '/^focus=Combo1$/,$p' | grep -qx "focus=Text1"; }
wait_for 5 eval 'key_box_back && [[ $(word dropped) == 0 && $(word focus) == Text1 ]]' ||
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
wait_for 10 eval '[[ $(field Label4) == 正確字數：* && $(field Label4) != 正確字數： ]]' ||
  fail "the results were not filled"
sleep 0.3
shot wine-e2e-results
expect_text Label4 "正確字數： 1"
expect_text Label5 "錯誤字數： $((wrong + 4))"
expect_text Label7 "使用時間：$drill_seconds 秒"
[[ $(word start) == on ]] || fail "Start is not enabled again after the drill"
check_f12_after_time_over_box
check_tab_wraps_to_start

### Exit: Tab to it, Space; the program ends with status 0
# Each Tab's move is read from the focus events: a state read may fall between the control
# losing the focus and the next one taking it, and a Tab sent then skips a control unseen.
focus=$(word focus)
for _ in 1 2 3 4; do
  [[ $focus == Command2 ]] && break
  mark=$(watch_lines)
  xdotool key Tab
  wait_for 5 eval 'events_after "$mark" | grep -q "^focus="' || fail "Tab did not move the focus from $focus"
  focus=$(events_after "$mark" | sed -n 's/^focus=//p' | tail -n 1)
done
wait_for 5 eval '[[ $(word focus) == Command2 ]]' || fail "Tab did not reach Exit (focus $(word focus))"
xdotool key space
wait_exit "$app_pid" Exit
echo "drill of $drill_seconds s under Wine: 1 correct, $((wrong + 4)) wrong as expected; Exit ended it"
check_missing_prompt_notice
echo "screenshots in $artifacts"
