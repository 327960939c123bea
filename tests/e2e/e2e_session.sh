# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the end-to-end scripts (sourced after setting `artifacts`): the private X
# session, and what they read from the probe's report in $work/probe.log.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
for tool in xdotool import; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

x_session_on_fail() {
  if [[ -f $work/probe.log ]]; then
    echo "--- probe output (last lines)" >&2
    tail -n 40 "$work/probe.log" >&2
  fi
  [[ -n ${DISPLAY:-} ]] && import -window root "$artifacts/e2e-failure.png" 2>/dev/null
}

# Starts the program ($1, then its arguments) with its report going to $work/probe.log.
start_program() {
  "$@" >"$work/probe.log" 2>"$work/probe.err" &
  app_pid=$!
  x_session_track "$app_pid"
}
log_has() { grep -qFx -- "$1" "$work/probe.log"; }
log_after_has() { tail -n +"$1" "$work/probe.log" | grep -qFx -- "$2"; }
log_lines() { wc -l <"$work/probe.log"; }
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
find_window() { xdotool search --onlyvisible --name '^Zarvonet$' 2>/dev/null | head -n1; }
window_shown() { [[ -n $(find_window) ]]; }
# The centre of a control, in the window's pixels, as the probe reports it: "X Y".
centre_of() {
  awk -v name="$1" '$1 == "rect" && $2 == name { x = $3 + int($5 / 2); y = $4 + int($6 / 2) }
                    END { if (x == "") exit 1; print x, y }' "$work/probe.log"
}
# Clicks a control of the window by its name.
click_control() {
  local at
  at=$(centre_of "$1") || fail "the probe reported no rectangle for $1"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $at click 1
}
# Keeps one client connected to the X server until the end. An X server whose last client
# leaves resets: it drops the keymap a test set, and refuses connections for a moment,
# which a program started then (or a helper that came and went before it) runs into.
x_hold_server() {
  command -v xprop >/dev/null || fail "xprop is not installed (Debian package x11-utils)"
  xprop -root -spy _XKB_RULES_NAMES >"$work/held" 2>&1 &
  x_session_track $!
  # xprop prints the property once it is connected.
  wait_for 10 test -s "$work/held" || fail "xprop did not connect: $(cat "$work/held")"
}
