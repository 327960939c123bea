#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The window's built-in faces, end to end: the program with the test probe on a private
# Xvfb server, started on a system with no font at all (a fontconfig configuration with no
# font folder) and started normally, at scale 1 and 2.
#
#   faces_e2e.sh CASE PROBE_PROGRAM ARTIFACTS_DIR
#
# The case:
#   no_system_fonts   fontconfig, asked with the same configuration, lists no font; every
#                     text of the window is drawn in its built-in face with no character
#                     missing (the probe lays each control's text out and names the faces
#                     Qt picked), and the window looks as it does in a normal start: the
#                     screenshots of both are the same, pixel for pixel.
# Screenshots go to ARTIFACTS_DIR. Exit status 77: a package the case needs is missing.
set -euo pipefail

usage() { usage_of_cases "PROBE_PROGRAM ARTIFACTS_DIR"; }
here=$(dirname "$0")
source "$here/../../scripts/lib/x_session.sh"
source "$here/../../scripts/lib/probe_driver.sh"
[[ $# -eq 3 ]] || usage
test_case=$1
probe=$2
artifacts=$3
mkdir -p "$artifacts"
for tool in xdotool import identify compare fc-list; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 77; }
done

x_session_on_fail() { probe_logs_on_fail probe.log probe.err; }

# Each control's faces as the probe reports them, one "NAME missing=N FAMILIES" a line.
faces_reported() { sed -n 's/^face //p' "$work/probe.log" | sort; }

# Starts the probe with the environment given (NAME=VALUE...), waits for its window to be
# drawn, takes a screenshot ARTIFACTS_DIR/NAME.png, keeps the faces it reported in
# $work/NAME.faces, and ends it.
shot_of_start() {
  local name=$1
  shift
  start_program env "$@" "$probe"
  wait_window "$app_pid" || fail "the window did not show ($name)"
  wait_for 10 eval 'grep -q "^face Label7 " "$work/probe.log"' || fail "the probe reported no faces ($name)"
  # Compared pixel for pixel below: taken once the window is drawn, however long that takes.
  shot_when_drawn "$window" "$artifacts/faces-$name.png" || fail "the window was not drawn ($name)"
  faces_reported >"$work/$name.faces"
  x_session_stop_tracked
}

case_no_system_fonts() {
  # No <dir>: fontconfig knows no font at all, only the cache folder it may write.
  local config=$work/no-fonts.conf
  cat >"$config" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$work/fontconfig-cache</cachedir>
</fontconfig>
CONF
  local listed
  listed=$(FONTCONFIG_FILE=$config fc-list)
  [[ -z $listed ]] || fail "fontconfig still lists fonts with no font folder: $listed"
  # The control: the normal configuration does see Traditional Chinese faces, so a normal
  # start has the system's fonts to fall back on.
  [[ -n $(fc-list :lang=zh-tw family) ]] || fail "the system has no Traditional Chinese font"
  echo "fontconfig with no font folder lists no font; the system's lists $(fc-list | wc -l)"

  x_session_start 2304x1728
  local scale name control families missing expected differing
  for scale in 1 2; do
    shot_of_start "scale$scale-system" QT_SCALE_FACTOR=$scale
    shot_of_start "scale$scale-no-fonts" QT_SCALE_FACTOR=$scale FONTCONFIG_FILE="$config"
    [[ -s $work/scale$scale-no-fonts.faces ]] || fail "the probe reported no faces"
    while read -r control missing families; do
      case $control in
        Label8*) expected="Cangjie Drill Serif" ;;
        Label9*) expected="Cangjie Drill Kai" ;;
        *) expected="Cangjie Drill Ming" ;;
      esac
      [[ $families == "$expected" && $missing == missing=0 ]] ||
        fail "scale $scale, no fonts: $control is drawn in '$families' ($missing), not $expected"
    done <"$work/scale$scale-no-fonts.faces"
    cmp -s "$work/scale$scale-system.faces" "$work/scale$scale-no-fonts.faces" ||
      fail "scale $scale: the faces differ from a normal start: $(diff "$work/scale$scale-system.faces" "$work/scale$scale-no-fonts.faces")"
    echo "scale $scale, no fonts: $(wc -l <"$work/scale$scale-no-fonts.faces") controls, each in its built-in face, none missing a character"
    # The same window, pixel for pixel.
    differing=$(compare -metric AE "$artifacts/faces-scale$scale-system.png" \
      "$artifacts/faces-scale$scale-no-fonts.png" "$artifacts/faces-scale$scale-difference.png" 2>&1 || true)
    [[ $differing == 0 ]] ||
      fail "scale $scale: $differing pixels differ from a normal start (faces-scale$scale-difference.png)"
    echo "scale $scale: the screenshot is the same as a normal start's"
  done
}

declare -F "case_$test_case" >/dev/null || usage
"case_$test_case"
