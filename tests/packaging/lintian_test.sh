#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's own checker on the .deb of this build tree: no error and no warning, and an
# information or pedantic tag only where the reason it stays is written below. The
# changelog's version is the package's.
#
#   lintian_test.sh SOURCE_DIR BUILD_DIR HAVE_PROGRAM
#
# The package is made with CPack in a scratch folder; nothing is installed. Exit status 77
# (skipped) while the build has no program.
set -euo pipefail

source_dir=$(realpath "$1")
build=$(realpath "$2")
have_program=$3

if [[ $have_program != 1 ]]; then
  echo "SKIP: this build has no cangjie-drill program yet"
  exit 77
fi

# The tags that may stay, each with why. Anything else lintian says fails the test.
declare -A kept=(
  [hardening-no-bindnow]="Debian's own default build flags leave -Wl,-z,now off as well: it
    is opt-in there (DEB_BUILD_MAINT_OPTIONS=hardening=+bindnow)."
  [hardening-no-fortify-functions]="-D_FORTIFY_SOURCE=2 belongs to whoever builds: when
    Debian builds a package, debhelper hands the CPPFLAGS of dpkg-buildflags to CMake. The
    build tree packed here has only the project's own flags, whatever its build type."
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

command -v lintian >/dev/null || fail "lintian is not installed (scripts/deps installs it)"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/cangjie-drill_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made no single cangjie-drill_*.deb"
deb=${debs[0]}

changelog_version=$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" -S Version)
[[ $changelog_version == "$(dpkg-deb --field "$deb" Version)" ]] ||
  fail "packaging/changelog is at $changelog_version, the package at $(dpkg-deb --field "$deb" Version)"

# Lintian notes on stderr that it runs as root; the tags go to stdout.
status=0
lintian --fail-on error,warning --display-info --pedantic "$deb" >"$work/tags" \
  2>"$work/lintian.err" || status=$?
echo "lintian $(lintian --print-version) on $(basename "$deb"):"
sed 's/^/  /' "$work/tags"
if [[ $status -ne 0 ]]; then
  cat "$work/lintian.err" >&2
  fail "lintian found errors or warnings (status $status)"
fi

declare -A seen=()
unexplained=0
while read -r severity _ tag _; do
  if [[ ($severity == I: || $severity == P:) && -n ${kept[$tag]:-} ]]; then
    seen[$tag]=1
    echo "kept: $tag: $(tr -s ' \n' ' ' <<<"${kept[$tag]}" | sed 's/ $//')"
  else
    echo "FAIL: $severity $tag is not one of the tags kept with a reason" >&2
    unexplained=1
  fi
done <"$work/tags"
[[ $unexplained -eq 0 ]] || fail "lintian reports tags without a reason to keep them"
for tag in "${!kept[@]}"; do
  [[ -n ${seen[$tag]:-} ]] || echo "note: $tag is no longer reported; its reason can go"
done
echo "PASS"
