# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the install tests (sourced): the private X session and a check that an installed
# program, started the way a desktop starts it, maps the drill window.
#
# The sourcing script sets `artifacts` (where a screenshot goes); `work` is the X session's
# scratch folder, removed at the end.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"

program_pid=

start_xvfb() {
  x_session_start
  display=$DISPLAY
}

stop_program() {
  x_session_stop_tracked
  program_pid=
}

# expect_window COMMAND EXPECTED_EXE FOLDER SHOT_NAME DESKTOP_FILE
# Runs COMMAND (a name looked up in PATH, or a path) from FOLDER with a bare desktop-like
# environment, and fails unless a visible window titled "Zarvonet" maps, belongs to a
# process running EXPECTED_EXE and carries the window class that DESKTOP_FILE's
# StartupWMClass names (so a dock groups the window with its launcher). Leaves a
# screenshot in the artifacts folder either way.
expect_window() {
  local command=$1 expected_exe=$2 folder=$3 shot=$artifacts/$4.png desktop_file=$5
  local runtime=$work/runtime-$4
  mkdir -p "$runtime" "$artifacts"
  chmod 700 "$runtime"
  # Nothing from the build or the test environment leaks in: no QT_* variables, no
  # LD_LIBRARY_PATH, a PATH with only the system folders and the install's bin/.
  (cd "$folder" && exec env -i PATH="$test_path" HOME="$work" XDG_RUNTIME_DIR="$runtime" \
    DISPLAY="$display" LANG=C.UTF-8 "$command") >"$work/$4.out" 2>&1 &
  program_pid=$!
  x_session_track "$program_pid"

  local window=
  # A generous bound for a loaded machine; the loop ends as soon as the window maps or
  # the program exits.
  for _ in $(seq 600); do
    window=$(DISPLAY=$display xdotool search --onlyvisible --name '^Zarvonet$' 2>/dev/null \
      | head -n 1 || true)
    [[ -n $window ]] && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [[ -z $window ]]; then
    DISPLAY=$display import -window root "$shot" 2>/dev/null || true
    echo "--- program output:" >&2
    cat "$work/$4.out" >&2
    if kill -0 "$program_pid" 2>/dev/null; then
      local shown
      shown=$(DISPLAY=$display xdotool search --onlyvisible --pid "$program_pid" getwindowname %@ \
        2>/dev/null | paste -sd '|' || true)
      fail "$command did not map its window; its visible windows: '$shown' (screen saved to $shot)"
    fi
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    fail "$command exited with status $status before its window mapped"
  fi

  local window_pid running_exe
  window_pid=$(DISPLAY=$display xdotool getwindowpid "$window")
  [[ $window_pid == "$program_pid" ]] ||
    fail "the Zarvonet window belongs to process $window_pid, not to $command ($program_pid)"
  running_exe=$(readlink -f "/proc/$program_pid/exe")
  [[ $running_exe == "$(readlink -f "$expected_exe")" ]] ||
    fail "the window's process runs $running_exe, not $expected_exe"

  local wm_class startup_class
  wm_class=$(DISPLAY=$display xprop -id "$window" WM_CLASS)
  startup_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
  [[ -n $startup_class && $wm_class == *"\"$startup_class\""* ]] ||
    fail "the window's $wm_class does not match StartupWMClass=$startup_class"

  sleep 1  # let the first paint land before the screenshot
  DISPLAY=$display import -window "$window" "$shot" 2>/dev/null ||
    echo "note: no screenshot of the window" >&2
  echo "ok: $command (from $folder) mapped its window; screenshot $shot"
  stop_program
}
