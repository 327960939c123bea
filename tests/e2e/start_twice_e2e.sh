#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Start pressed twice in quick succession from the keyboard, with real key events: Start
# turns itself off at the first press, and the second press must not land on Exit, which
# sits next to it in the focus order. Each pair of keys, sent within a tick, must leave the
# program running with a drill counting down that judges the prompt's letter.
#
#   start_twice_e2e.sh PROBE_PROGRAM ARTIFACTS_DIR
set -euo pipefail

source "$(dirname "$0")/e2e_session.sh"
take_probe_and_artifacts "$@"

# The key pairs: the two keys a push button takes, twice, and mixed.
key_pairs=("Return Return" "space space" "KP_Enter KP_Enter" "Return space" "space Return")

x_session_start 1280x1024
for pair in "${key_pairs[@]}"; do
  open_probe_window "$probe"

  # shellcheck disable=SC2086
  xdotool key --delay 20 $pair
  # The first tick hands the keyboard to the key box.
  if ! wait_for 5 log_has "focus Text1"; then
    app_ended && fail "$pair on Start ended the program: $(grep '^focus ' "$work/probe.log" | xargs)"
    fail "$pair on Start: no drill started"
  fi
  press_prompt_letter ||
    fail "$pair on Start: the prompt's letter '$letter' was not judged correct"
  sleep 0.3  # a few ticks, so that the live counters show the key
  app_ended && fail "$pair on Start ended the program"
  import -window "$window" "$artifacts/start-twice-${pair// /-}.png" 2>/dev/null || true

  exit_with_button
  log_has "Label1=正確 :  1" || fail "$pair on Start: $(grep '^Label1=' "$work/probe.log")"
  # The drill of one minute was counting down when Exit ended it.
  left=$(sed -n 's/^Label3=時間尚餘 : \(.*\) 秒$/\1/p' "$work/probe.log")
  awk -v s="$left" 'BEGIN { exit !(s > 0 && s < 60) }' ||
    fail "$pair on Start: the drill was not counting down: $(grep '^Label3=' "$work/probe.log")"
  echo "$pair on Start: running, drill counting ($left s left), letter judged"
done
