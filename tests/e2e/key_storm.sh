#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Key storm: 5,000 real X key events during one drill, sent as fast as the X server takes
# them. Every key must be judged exactly once (each letter scores one correct or one
# error, each Esc two errors), the program must survive, and its memory must stay flat.
#
#   key_storm.sh PROBE_PROGRAM ARTIFACTS_DIR
set -euo pipefail

keys_total=${KEY_STORM_KEYS:-5000}
drill_seconds=30
rss_growth_limit_kb=2048  # a leak of 1 kB a key would show 2.5 MB

source "$(dirname "$0")/e2e_session.sh"
take_probe_and_artifacts "$@"
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status"; }

x_session_start 1280x1024
open_probe_window "$probe"

# Choose "自訂…" and type the drill length, as a user would.
open_custom_duration_box
xdotool type --delay 20 "$drill_seconds"
xdotool key Return
wait_for 10 log_has "modal closed" || fail "the input box did not close"
xdotool windowfocus --sync "$window"
mark=$(log_lines)
wait_for 5 log_after_has "$mark" "focus Text1" || fail "the key box did not get the focus"

# The storm: random letters (x included, never an answer) with about one Esc in ten.
# No key follows itself: a release and a press of the same key in the same millisecond is
# what the X server's own auto-repeat sends, and a held key counts once.
letters=(a b c d e f g h i j k l m n o p q r s t u v w x y)
keys=()
escapes=0
previous=
for ((i = 0; i < keys_total; i++)); do
  key=$previous
  while [[ $key == "$previous" ]]; do
    if ((RANDOM % 10 == 0)); then key=Escape; else key=${letters[RANDOM % 25]}; fi
  done
  [[ $key == Escape ]] && escapes=$((escapes + 1))
  keys+=("$key")
  previous=$key
done
letters_sent=$((keys_total - escapes))
# Two equal halves, each followed by a second for the program to catch up: the first
# warms what any widget fills once and the event queues to their burst size, so memory
# after the second half must stay where the first left it.
half=$((keys_total / 2))
start_ns=$(date +%s%N)
for ((i = 0; i < keys_total; i += 500)); do
  xdotool key --delay 0 "${keys[@]:i:500}"
  if ((i + 500 == half)); then
    sleep 1
    rss_before=$(rss_kb)
  fi
done
sent_ms=$((($(date +%s%N) - start_ns) / 1000000 - 1000))
sleep 1
rss_after=$(rss_kb)
echo "sent $keys_total keys ($letters_sent letters, $escapes Esc) in $sent_ms ms"
((sent_ms < (drill_seconds - 5) * 1000)) || fail "the storm took longer than the drill"

wait_for $((drill_seconds + 20)) log_has "modal Cangjie Drill" || fail "the time-over box did not open"
close_time_over_box
import -window "$window" "$artifacts/key-storm-results.png" 2>/dev/null || true
exit_with_button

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
