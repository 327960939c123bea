#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The picture generator where fontconfig shows no font at all, as a trimmed container does:
# it stops before drawing, with a status that fails the build and a message that names the
# missing face and the Debian package that has it, and it writes no picture.
#
#   missing_face_test.sh GENERATE_PICTURES SHAPES.tsv
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: $0 GENERATE_PICTURES SHAPES.tsv" >&2; exit 2; }
generator=$1
table=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A valid fontconfig setup with no font folder, so nothing but the empty list is found.
mkdir "$work/cache" "$work/pic"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$work/cache</cachedir>
</fontconfig>
CONF
command -v fc-list >/dev/null || fail "fc-list is not installed (scripts/deps installs fontconfig)"
seen=$(FONTCONFIG_FILE=$work/fonts.conf fc-list)
[[ -z $seen ]] || fail "fontconfig still sees fonts, the case would prove nothing: $seen"

status=0
FONTCONFIG_FILE=$work/fonts.conf QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work \
  "$generator" "$table" "$work/pic" >"$work/out" 2>&1 || status=$?
echo "generate_pictures ended with status $status, saying:"
cat "$work/out"
((status == 1)) || fail "the generator ended with status $status, not 1"
grep -qF 'generate_pictures: the face "Noto Sans CJK TC" is not installed (Debian package fonts-noto-cjk)' \
  "$work/out" || fail "the message does not name the face and its package"
written=$(find "$work/pic" -mindepth 1 -printf '%f ')
[[ -z $written ]] || fail "pictures were written: $written"
echo "no font: the generator names Noto Sans CJK TC and fonts-noto-cjk, and draws nothing"
