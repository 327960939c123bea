#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# `cmake --install` of this build tree into a scratch prefix: every file lands where the
# desktop and the installed program look for it, and the installed program, started from
# an unrelated folder, finds its pictures and maps its window.
#
#   install_test.sh BUILD_DIR APP_ID HAVE_PROGRAM
#
# Exit status 77 (skipped) while the build has no cangjie-drill program.
set -euo pipefail

build=$(realpath "$1")
app_id=$2
have_program=$3
here=$(dirname "$(realpath "$0")")

# Exits 77 (skipped) while the build has no program.
[[ $have_program == 1 ]] || { echo "SKIP: this build has no cangjie-drill program yet"; exit 77; }

artifacts=$build/artifacts/packaging
# shellcheck source=window_check.sh
source "$here/window_check.sh"

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }

exe=$prefix/bin/cangjie-drill
desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
hicolor=$prefix/share/icons/hicolor
pic=$prefix/share/cangjie-drill/pic
manual=$prefix/share/man/man1/cangjie-drill.1.gz
doc=$prefix/share/doc/cangjie-drill

[[ -f $exe && -x $exe ]] || fail "no executable $exe"
for file in "$desktop" "$metainfo" "$hicolor/scalable/apps/$app_id.svg" "$manual" \
  "$doc/copyright" "$doc/changelog.gz"; do
  [[ -f $file ]] || fail "not installed: $file"
done

# The icon at every size a desktop asks for, each a PNG of the size its folder names.
for size in 16 22 24 32 48 64 128 256; do
  png=$hicolor/${size}x$size/apps/$app_id.png
  [[ -f $png ]] || fail "no ${size}x$size icon: $png"
  [[ $(identify -format '%m %wx%h' "$png") == "PNG ${size}x$size" ]] ||
    fail "$png is $(identify -format '%m %wx%h' "$png"), not a ${size}x$size PNG"
done

# The manual page and the changelog as Debian keeps them: the project's text, compressed
# by gzip without a name or a time stamp, so the same source gives the same bytes.
here_packaging=$here/../../packaging
for pair in "$manual:cangjie-drill.1" "$doc/changelog.gz:changelog"; do
  gz=${pair%%:*}
  gzip -dc "$gz" | cmp -s - "$here_packaging/${pair#*:}" || fail "$gz is not packaging/${pair#*:}"
  # Bytes 4-7 of a gzip header are its time stamp; flag 8 in byte 3 says a name follows.
  header=$(od -An -tu1 -N8 "$gz" | xargs)
  [[ $header == "31 139 8 0 0 0 0 0" ]] || fail "$gz keeps a name or a time stamp: $header"
done
cmp -s "$doc/copyright" "$here_packaging/copyright" || fail "$doc/copyright is not packaging/copyright"

# The pictures: those the build drew, the two marks among them, each a Windows bitmap.
shopt -s nullglob
bitmaps=("$pic"/*.bmp)
diff -u <(ls "$build/bin/pic") <(ls "$pic") || fail "$pic differs from $build/bin/pic"
for mark in correct incorrect; do
  [[ -f $pic/$mark.bmp ]] || fail "no $mark.bmp in $pic"
done
for bitmap in "${bitmaps[@]}"; do
  [[ $(head -c 2 "$bitmap") == BM ]] || fail "$bitmap is not a bitmap"
done

# An install must not lean on the build tree: no run path into it.
if runpath=$(readelf -d "$exe" | grep -E 'R(UN)?PATH'); then
  [[ $runpath != *"$build"* ]] || fail "the installed program keeps a run path into the build: $runpath"
fi

# The desktop files name each other and the program consistently.
desktop-file-validate "$desktop" || fail "the installed desktop entry does not validate"
grep -qx "Exec=cangjie-drill" "$desktop" || fail "the desktop entry does not start cangjie-drill"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry does not name the icon $app_id"
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"
grep -q "<binary>cangjie-drill</binary>" "$metainfo" || fail "the metainfo does not provide cangjie-drill"

# Run it the way a desktop would: by name from PATH, in a folder that has nothing of ours.
test_path=$prefix/bin:/usr/bin:/bin
mkdir -p "$work/elsewhere"
start_xvfb
expect_window cangjie-drill "$exe" "$work/elsewhere" installed-window "$desktop"

echo "PASS"
