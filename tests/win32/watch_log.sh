# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Reading what window-probe.exe's watch wrote to $work/watch.log, for the scripts that drive
# cangjie-drill.exe under Wine (sourced, never run; after scripts/lib/x_session.sh).
#
#   state                 the window's newest state line
#   field NAME            a control's text by its name in the form's table
#   word NAME             one word of the state line (client, focus, combo, dropped, start,
#                         hidden)
#   count_of NAME         the number at the end of a label's text ("正確 :  3")
#   counts                both live counts at once, "CORRECT WRONG"
#   counts_changed_from C they are no longer C
#   watch_lines           how many lines the watcher has written: a mark for what follows
#   events_after MARK     the events after a mark (focus=ID, key=down|up VK, mouse=...)
#   event_count MARK EV   how many times one event happened after a mark
#   hold_key KEYSYM VK [CONDITION]
#                         holds a key down, the X server repeating fast, until CONDITION
#                         holds and Wine has had two repeats more, then lets it go

state() { grep '^client=' "$work/watch.log" 2>/dev/null | tail -n 1 | tr -d '\r'; }
field() {
  state | tr '|' '\n' | sed -n "s/^ *$1=\(.*\)/\1/p" | sed 's/ *$//' | head -n1
}
word() { state | grep -o "$1=[^ ]*" | head -n1 | cut -d= -f2; }
count_of() { field "$1" | grep -o '[0-9]*$'; }
counts() {
  state |
    sed -n 's/.*| Label1=[^|]*[^0-9|]\([0-9][0-9]*\) *| Label2=[^|]*[^0-9|]\([0-9][0-9]*\) *|.*/\1 \2/p'
}
counts_changed_from() {
  local now
  now=$(counts)
  [[ -n $now && $now != "$1" ]]
}
watch_lines() { wc -l <"$work/watch.log"; }
events_after() { tail -n +"$(($1 + 1))" "$work/watch.log" | tr -d '\r' | sed -n 's/^event //p'; }
event_count() { events_after "$1" | grep -cFx -- "$2" || true; }

# The repeats start 30 ms after the press: a key held for less than a tick repeats already,
# as on a keyboard set to repeat fast. With a condition (a command for eval), the key stays
# down until it holds, then for two repeats more: those reach whatever the key brought up.
hold_key() {
  local keysym=$1 vk=$2 until=${3:-true} mark delay rate held=0
  read -r delay rate < <(xset q | sed -n 's/.*auto repeat delay: *\([0-9]*\) *repeat rate: *\([0-9]*\).*/\1 \2/p')
  xset r rate 30 50
  xdotool keydown "$keysym"
  wait_for 10 eval "$until" || held=1
  mark=$(watch_lines)
  wait_for 10 eval '(($(event_count "$mark" "key=down $vk") >= 2))' || held=1
  xdotool keyup "$keysym"
  xset r rate "${delay:-660}" "${rate:-25}"
  return "$held"
}

# "自訂…" chosen with the keyboard, from Start: Tab twice to the list, Down to its last item,
# and back to Start with Shift+Tab.
choose_typed_length_by_keys() {
  xdotool key Tab Tab
  wait_for 5 eval '[[ $(word focus) == Combo1 ]]' || fail "Tab did not reach the list (focus $(word focus))"
  local combo _
  for _ in 1 2 3 4 5 6 7; do
    combo=$(word combo)
    xdotool key Down
    wait_for 5 eval '[[ $(word combo) != "$combo" ]]' || fail "Down did not move in the list"
  done
  [[ $(word combo) == 6 ]] || fail "Down did not reach 自訂… (list index $(word combo))"
  xdotool key shift+Tab shift+Tab
  wait_for 5 eval '[[ $(word focus) == Command1 ]]' || fail "Shift+Tab did not come back to Start"
}
