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

# expect_window_icon WINDOW DESKTOP_FILE
# Fails unless the window carries its own icon in _NET_WM_ICON, which title bars and task
# switchers under X draw, at the sizes they use (16, 32 and 48 at least), and every size it
# carries is the installed hicolor PNG of that size that DESKTOP_FILE's Icon= names, pixel
# for pixel wherever the PNG is opaque (where a premultiplied copy rounds, it may differ).
expect_window_icon() {
  local window=$1 desktop_file=$2
  local icon_name hicolor dump=$work/net-wm-icon icons=$work/net-wm-icons
  icon_name=$(sed -n 's/^Icon=//p' "$desktop_file")
  hicolor=$(dirname "$desktop_file")/../icons/hicolor
  DISPLAY=$display xprop -id "$window" -notype -len 100000000 -f _NET_WM_ICON 32c \
    _NET_WM_ICON >"$dump"
  grep -q '^_NET_WM_ICON = [0-9]' "$dump" || fail "the window has no icon: $(head -c 200 "$dump")"

  # The property is, for each size, its width, its height and then its ARGB pixels row by
  # row: one file of pixels per size, and the list of sizes.
  rm -rf "$icons"
  mkdir -p "$icons"
  sed 's/^_NET_WM_ICON = //; s/, /\n/g' "$dump" | awk -v dir="$icons" '
    state == 0 { width = $1; state = 1; next }
    state == 1 {
      left = width * $1; file = dir "/" width "x" $1; print width "x" $1 >>(dir "/sizes")
      state = left > 0 ? 2 : 0; next
    }
    { print $1 >file; if (--left == 0) { close(file); state = 0 } }'
  local sizes size png
  sizes=$(sort -n "$icons/sizes" | paste -sd ' ')
  for size in 16x16 32x32 48x48; do
    [[ " $sizes " == *" $size "* ]] || fail "the window's icon has no $size size (it has: $sizes)"
  done
  for size in $sizes; do
    png=$hicolor/$size/apps/$icon_name.png
    [[ -f $png ]] || fail "the window's icon has a $size size, but no $png is installed"
    # The PNG's pixels as alpha and ARGB value, beside the window's.
    convert "$png" -depth 8 RGBA:- | od -An -v -tu1 -w4 |
      awk '{ printf "%d %.0f\n", $4, (($4 * 256 + $1) * 256 + $2) * 256 + $3 }' | paste -d ' ' - "$icons/$size" |
      awk -v size="$size" -v png="$png" '
        NF != 3 { print "FAIL: the window icon " size " and " png " differ in size"; exit 1 }
        $1 == 255 { opaque++; if ($2 != $3) differ++ }
        END {
          if (NR == 0 || opaque < NR / 4) { print "FAIL: " png " is nearly transparent"; exit 1 }
          if (differ) { print "FAIL: the window icon " size " differs from " png " in " differ " of " opaque " opaque pixels"; exit 1 }
        }' >&2 || fail "the window's icon is not the installed icon"
  done
  echo "ok: the window carries the icon $icon_name at $sizes"
}

# expect_window COMMAND EXPECTED_EXE FOLDER SHOT_NAME DESKTOP_FILE
# Runs COMMAND (a name looked up in PATH, or a path) from FOLDER with a bare desktop-like
# environment, and fails unless a visible window titled "Zarvonet" maps, belongs to a
# process running EXPECTED_EXE, carries the window class that DESKTOP_FILE's
# StartupWMClass names (so a dock groups the window with its launcher) and the icon its
# Icon= names (expect_window_icon). Leaves a screenshot in the artifacts folder either way.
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

  local window
  # A generous bound for a loaded machine; the wait ends as soon as the window maps or the
  # program exits.
  if ! wait_window "$program_pid" 60; then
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
  expect_window_icon "$window" "$desktop_file"

  sleep 1  # let the first paint land before the screenshot
  DISPLAY=$display import -window "$window" "$shot" 2>/dev/null ||
    echo "note: no screenshot of the window" >&2
  echo "ok: $command (from $folder) mapped its window; screenshot $shot"
  stop_program
}
