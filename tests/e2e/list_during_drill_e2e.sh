#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The duration list opened with the mouse during a drill: its popup must not keep the
# keyboard. Once the next tick has come, the prompt's letter must be judged correct.
#
#   list_during_drill_e2e.sh PROBE_PROGRAM ARTIFACTS_DIR
set -euo pipefail

source "$(dirname "$0")/e2e_session.sh"
take_probe_and_artifacts "$@"
command -v xev >/dev/null || fail "xev is not installed (Debian package x11-utils)"

x_session_start 1280x1024
open_probe_window "$probe"
# Space on Start: the default drill of one minute.
xdotool key space
wait_for 5 log_has "focus Text1" || fail "the drill did not start"

# The list's popup is a window of its own, mapped on the root window without a window
# manager's say (override-redirect); it may close again at the next tick, so xev watches
# for it. A property set on the root window tells when xev is listening.
xev -root -event substructure -event property >"$work/xev.log" 2>&1 &
x_session_track $!
wait_for 5 eval 'xprop -root -f _E2E_MARK 8s -set _E2E_MARK ready; grep -q _E2E_MARK "$work/xev.log"' ||
  fail "xev did not start: $(cat "$work/xev.log")"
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
sleep 0.3  # a few ticks, so that the live counters show the key

# Exit; a click while a popup is still open only closes the popup.
for _ in 1 2; do
  click_control Command2
  wait_for 3 app_ended && break
done
app_ended || fail "Exit did not end the program"
wait "$app_pid" && status=0 || status=$?
app_pid=
[[ $status -eq 0 ]] || fail "the program ended with status $status"
for line in "Label1=正確 :  1" "Label2=錯誤 :  0" "ended yes"; do
  log_has "$line" || fail "expected '$line' at the end"
done
echo "one correct key, no error"
