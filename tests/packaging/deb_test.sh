#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The .deb of this build tree: CPack makes it, its control fields and file list are what a
# Debian system needs, apt installs it, the installed program maps its window under Xvfb,
# and apt purges it again without leaving files behind.
#
#   deb_test.sh BUILD_DIR APP_ID HAVE_PROGRAM
#
# It installs into the running system, so it needs root and apt; it replaces and then
# removes any cangjie-drill package installed before. So it runs only in CI (CI=true) or
# when asked for (CANGJIE_TEST_DEB=1), never by default on a user's machine. Exit status
# 77 (skipped) otherwise, without root or apt, or while the build has no program.
set -euo pipefail

build=$(realpath "$1")
app_id=$2
have_program=$3
here=$(dirname "$(realpath "$0")")

# Exits 77 (skipped) while the build has no program.
[[ $have_program == 1 ]] || { echo "SKIP: this build has no cangjie-drill program yet"; exit 77; }
if [[ ${CI:-} != true && ${CANGJIE_TEST_DEB:-} != 1 ]]; then
  echo "SKIP: installs into this system; runs in CI (CI=true) or with CANGJIE_TEST_DEB=1"
  exit 77
fi
if [[ $(id -u) -ne 0 ]] || ! command -v apt-get >/dev/null; then
  echo "SKIP: installing a .deb needs root and apt-get"
  exit 77
fi

artifacts=$build/artifacts/packaging
# shellcheck source=window_check.sh
source "$here/window_check.sh"
chmod 755 "$work"  # apt's sandbox user reads the .deb from here

export DEBIAN_FRONTEND=noninteractive
apt_options=(-y -q -o DPkg::Lock::Timeout=600)
installed=0
x_session_on_exit() {
  if [[ $installed == 1 ]]; then
    apt-get purge "${apt_options[@]}" cangjie-drill >/dev/null 2>&1 || true
  fi
}

# --- make the package ----------------------------------------------------------------------
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/cpack/cangjie-drill_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made no single cangjie-drill_*.deb"
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[[ $(basename "$deb") == "cangjie-drill_1.0.0_$arch.deb" ]] ||
  fail "the package file is $(basename "$deb"), not the Debian default name"

# --- its control fields ----------------------------------------------------------------------
field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == cangjie-drill ]] || fail "Package is $(field Package)"
[[ $(field Version) == 1.0.0 ]] || fail "Version is $(field Version)"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture is $(field Architecture)"
[[ $(field Section) == education ]] || fail "Section is $(field Section)"
[[ $(field Maintainer) == "Cangjie Drill developers <developers@cangjiedrill.github.io>" ]] ||
  fail "Maintainer is $(field Maintainer)"
# The pictures are run-length encoded: the whole package stays small, and a picture set
# that grew back to uncompressed bitmaps would show here first.
max_installed_kib=3072
installed_size=$(field Installed-Size)
echo "Installed-Size: $installed_size KiB, the .deb $(stat -c %s "$deb") bytes"
[[ $installed_size =~ ^[0-9]+$ ]] || fail "Installed-Size is '$installed_size'"
((installed_size <= max_installed_kib)) ||
  fail "Installed-Size is $installed_size KiB, more than $max_installed_kib"
depends=$(field Depends)
echo "Depends: $depends"
# Whole names in the comma-separated list, with or without a version.
for package in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins; do
  [[ ", $depends," =~ ,\ $package(\ \([^\)]*\))?, ]] || fail "Depends lacks $package"
done
# The window's faces are built into the program: no font package comes with it.
[[ ! ", $depends" =~ ,\ (fonts-|ttf-|otf-) ]] || fail "Depends names a font package"

# --- its files ------------------------------------------------------------------------------
dpkg-deb --contents "$deb" >"$work/contents"
# Only root may own the files, nobody else may write them.
awk '$2 != "root/root" || substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w"' \
  "$work/contents" >"$work/bad-modes"
[[ ! -s $work/bad-modes ]] || { cat "$work/bad-modes" >&2; fail "files not root-owned or writable by others"; }
awk '$1 !~ /^d/ { print $6 }' "$work/contents" | sed 's|^\./|/|' | sort >"$work/files"
{
  echo /usr/bin/cangjie-drill
  echo "/usr/share/applications/$app_id.desktop"
  echo "/usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  for size in 16 22 24 32 48 64 128 256; do
    echo "/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
  done
  echo "/usr/share/metainfo/$app_id.metainfo.xml"
  echo /usr/share/man/man1/cangjie-drill.1.gz
  echo /usr/share/doc/cangjie-drill/copyright
  echo /usr/share/doc/cangjie-drill/changelog.gz
} | sort >"$work/expected"
# Everything but the pictures must be exactly the expected files: no build tools, static
# libraries or headers in the package.
grep -v -e '^/usr/share/cangjie-drill/pic/' "$work/files" >"$work/others" || true
diff -u "$work/expected" "$work/others" || fail "the package's files differ from the expected list"
# The pictures are those the build drew, by name.
sed -n 's|^/usr/share/cangjie-drill/pic/||p' "$work/files" >"$work/pictures"
diff -u <(ls "$build/bin/pic") "$work/pictures" ||
  fail "the package's pictures differ from those in $build/bin/pic"

# --- install, run, purge -------------------------------------------------------------------
# One package install at a time on this machine, whichever build tree runs this test.
exec 9>/run/lock/cangjie-drill-deb-test.lock
flock -w 900 9 || fail "another run of this test holds the lock"

if dpkg-query -W -f='${Status}' cangjie-drill 2>/dev/null | grep -q 'install ok installed'; then
  echo "note: replacing the cangjie-drill package installed before; it is purged at the end"
fi
installed=1
apt-get install "${apt_options[@]}" "$deb" >"$work/apt-install.log" 2>&1 ||
  { cat "$work/apt-install.log" >&2; fail "apt-get install $deb failed"; }
[[ $(dpkg-query -W -f='${Status} ${Version}' cangjie-drill) == "install ok installed 1.0.0" ]] ||
  fail "dpkg does not list cangjie-drill 1.0.0 as installed"

test_path=/usr/local/bin:/usr/bin:/bin
mkdir -p "$work/elsewhere"
start_xvfb
expect_window cangjie-drill /usr/bin/cangjie-drill "$work/elsewhere" deb-window \
  "/usr/share/applications/$app_id.desktop"
x_session_stop

apt-get purge "${apt_options[@]}" cangjie-drill >"$work/apt-purge.log" 2>&1 ||
  { cat "$work/apt-purge.log" >&2; fail "apt-get purge cangjie-drill failed"; }
installed=0
if dpkg-query -W -f='${Status}' cangjie-drill 2>/dev/null | grep -q 'installed'; then
  fail "cangjie-drill is still installed after the purge"
fi
while read -r file; do
  [[ ! -e $file ]] || fail "$file is left after the purge"
done <"$work/files"
[[ ! -e /usr/share/cangjie-drill ]] || fail "/usr/share/cangjie-drill is left after the purge"
echo "PASS"
