# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A private X session for the scripts that drive the program (sourced, never run): an Xvfb
# server on a display number it picks itself, the processes started in it, and one clean-up
# that runs on every way out (the end of the script, a failure, Ctrl-C or a kill).
#
#   x_session_start [WIDTHxHEIGHT]   starts Xvfb (1280x1024 by default), exports DISPLAY and
#                                    points Qt at it
#   x_session_track PID              a process to stop at the end (the newest first)
#   x_session_stop_tracked           stops them now, before the end
#   x_session_stop                   stops the tracked processes and Xvfb now
#   wait_for SECONDS COMMAND...      polls until COMMAND succeeds; fails after SECONDS
#   fail MESSAGE                     says why on stderr and ends with status 1
#   find_window [TITLE]              the id of the visible window whose title matches the
#                                    pattern TITLE (the drill's), or nothing
#   wait_window PID [SECONDS]        waits until the drill's window shows (sets `window`) or
#                                    process PID ends (20 s by default); fails without one
#   wait_exit PID WHAT [SECONDS]     waits until process PID ends (30 s by default) after
#                                    WHAT, and fails unless it ends with status 0
#   shot_when_drawn WINDOW FILE [SECONDS]
#                                    saves a screenshot of a window that shows no change
#                                    of its own (no drill running) once it is drawn: two
#                                    screenshots in a row the same and not of one colour
#                                    (a window not painted yet is); fails after SECONDS (20)
#
# `work` is a scratch folder, removed at the end. A sourcing script may define
# `x_session_on_fail` to add to what fail prints (a log, a screenshot), and
# `x_session_on_exit` for its own clean-up, run after the X session has stopped.

work=$(mktemp -d)
x_session_xvfb_pid=
x_session_pids=()

x_session_stop_tracked() {
  local i pid
  for ((i = ${#x_session_pids[@]} - 1; i >= 0; i--)); do
    pid=${x_session_pids[i]}
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  x_session_pids=()
}

x_session_stop() {
  x_session_stop_tracked
  if [[ -n $x_session_xvfb_pid ]]; then
    kill "$x_session_xvfb_pid" 2>/dev/null || true
    wait "$x_session_xvfb_pid" 2>/dev/null || true
    x_session_xvfb_pid=
  fi
}

x_session_cleanup() {
  # Keeps the status the script exits with: a killed child's status is not a failure.
  local status=$?
  set +e
  x_session_stop
  if declare -F x_session_on_exit >/dev/null; then x_session_on_exit; fi
  rm -rf "$work"
  exit "$status"
}
trap x_session_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

x_session_track() { x_session_pids+=("$1"); }

fail() {
  echo "FAIL: $*" >&2
  if declare -F x_session_on_fail >/dev/null; then x_session_on_fail || true; fi
  exit 1
}

wait_for() {
  local tries=$(($1 * 20))
  shift
  while ((tries-- > 0)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

x_session_start() {
  local size=${1:-1280x1024}
  command -v Xvfb >/dev/null || fail "Xvfb is not installed"
  # Xvfb writes the display number it chose to the descriptor it is given.
  # -noreset: the server keeps its keymap and takes connections when its last client goes.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  x_session_xvfb_pid=$!
  wait_for 20 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(cat "$work/display")"
  export QT_QPA_PLATFORM=xcb
  unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
}

# The drill's window is the one titled Zarvonet.
find_window() { xdotool search --onlyvisible --name "${1:-^Zarvonet\$}" 2>/dev/null | head -n1; }

wait_window() {
  local pid=$1
  window=
  wait_for "${2:-20}" eval 'window=$(find_window); [[ -n $window ]] || ! kill -0 "$pid" 2>/dev/null' ||
    true
  [[ -n $window ]]
}

# A program on its way out on a busy machine may take seconds; 30 s is a program that hangs,
# and what each of its threads waits in is told.
wait_exit() {
  local pid=$1 what=$2 status=0
  if ! wait_for "${3:-30}" eval '! kill -0 "$pid" 2>/dev/null'; then
    local task
    for task in /proc/"$pid"/task/*; do
      echo "thread $(cat "$task/comm" 2>/dev/null) waits in $(cat "$task/wchan" 2>/dev/null)" >&2
    done
    fail "$what did not end the program"
  fi
  wait "$pid" || status=$?
  ((status == 0)) || fail "the program ended with status $status after $what"
}

shot_when_drawn() {
  local window=$1 file=$2 deadline=$((SECONDS + ${3:-20}))
  local previous=$work/shot-previous.png current=$work/shot-current.png
  rm -f "$previous"
  while ((SECONDS < deadline)); do
    if import -window "$window" "$current" 2>/dev/null; then
      if [[ -f $previous && $(identify -format %k "$current") -gt 1 &&
        $(compare -metric AE "$previous" "$current" null: 2>&1) == 0 ]]; then
        mv "$current" "$file"
        return 0
      fi
      mv "$current" "$previous"
    fi
    sleep 0.05
  done
  [[ -f $previous ]] && mv "$previous" "$file"
  return 1
}
