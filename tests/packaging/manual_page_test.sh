#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The manual page cangjie-drill(1) as readers and Debian meet it: mandoc's linter, groff
# with every warning and man itself (the way lintian runs it) find nothing to say; it has
# the sections a reader looks for, the program's version, and it names the folders the
# program really searches for its pictures.
#
#   manual_page_test.sh SOURCE_DIR VERSION
set -euo pipefail

source_dir=$(realpath "$1")
version=$2
page=$source_dir/packaging/cangjie-drill.1
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

mandoc -T lint -W warning "$page" || fail "mandoc -T lint finds the above in $page"
messages=$(groff -ww -man -Tutf8 -z "$page" 2>&1)
[[ -z $messages ]] || fail "groff -ww: $messages"
messages=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[[ -z $messages ]] || fail "man --warnings: $messages"

for section in NAME SYNOPSIS DESCRIPTION KEYS FILES "EXIT STATUS"; do
  grep -qx "\\.SH \"\\?$section\"\\?" "$page" || fail "no $section section"
done
# The program takes no options of its own: the synopsis is its name alone.
synopsis=$(sed -n '/^\.SH SYNOPSIS$/,/^\.SH /p' "$page" | sed '1d;$d')
[[ $synopsis == ".B cangjie-drill" ]] || fail "the synopsis is not the bare name: $synopsis"
grep -q "^\\.TH CANGJIE-DRILL 1 [0-9-]* \"cangjie-drill $version\"" "$page" ||
  fail "the .TH line does not name cangjie-drill $version"

# The folders, as the program names them (form/picture_files.h), in the FILES section.
files_section=$(sed -n '/^\.SH FILES$/,/^\.SH /p' "$page" | sed 's/\\-/-/g')
folders=0
while read -r folder; do
  grep -qxF ".I $folder" <<<"$files_section" || fail "the FILES section does not name $folder"
  folders=$((folders + 1))
done < <(sed -n '/kPictureFolders{/,/};/s/^ *"\([^"]*pic\)",.*/\1/p' "$source_dir/form/picture_files.h")
[[ $folders -ge 2 ]] || fail "found $folders picture folders in form/picture_files.h, not 2"
echo "PASS"
