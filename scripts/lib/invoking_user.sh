# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Who builds and runs, for scripts/run and scripts/test (sourced, never run). They are run
# with sudo, for apt-get; what they build in the user's tree must stay the user's, or the
# user's next build there fails on files owned by root.
#
#   become_invoking_user SCRIPT [ARGUMENTS...]
#       run as root through sudo (SUDO_UID, SUDO_GID) in a tree that user owns: hands the
#       build folders at the top of the tree back to the user (an earlier run as root may
#       have left files there), then runs SCRIPT again as the user, with the user's home,
#       and never returns. Otherwise returns at once. Call it once the packages are in.
#   use_runtime_dir
#       exports XDG_RUNTIME_DIR when it is not a folder of this user's (sudo clears it; root
#       has none): the user's own /run/user/UID, or else a private one removed at the end,
#       so Qt has one and warns of nothing.

become_invoking_user() {
  local tree uid=${SUDO_UID:-} gid=${SUDO_GID:-} account home name
  tree=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  [[ $(id -u) -eq 0 && -n $uid && $uid != 0 && -n $gid ]] || return 0
  [[ $(stat -c %u "$tree") == "$uid" ]] || return 0
  account=$(getent passwd "$uid") || return 0
  name=$(cut -d: -f1 <<<"$account")
  home=$(cut -d: -f6 <<<"$account")
  local dir
  for dir in "$tree"/build*; do
    [[ -d $dir && ! -L $dir ]] || continue
    find "$dir" \( ! -uid "$uid" -o ! -gid "$gid" \) -exec chown -h "$uid:$gid" {} +
  done
  echo "Building and running as $name, who ran sudo: the build stays $name's."
  unset XDG_RUNTIME_DIR
  exec setpriv --reuid="$uid" --regid="$gid" --init-groups -- \
    env HOME="$home" USER="$name" LOGNAME="$name" "$@"
}

use_runtime_dir() {
  local own=/run/user/$(id -u)
  if [[ -n ${XDG_RUNTIME_DIR:-} && -d $XDG_RUNTIME_DIR && -O $XDG_RUNTIME_DIR ]]; then
    return 0
  fi
  if [[ -d $own && -O $own ]]; then
    export XDG_RUNTIME_DIR=$own
    return 0
  fi
  # mktemp makes it readable by its owner alone, as Qt asks of a runtime folder.
  XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/cangjie-drill-runtime.XXXXXX")
  export XDG_RUNTIME_DIR
  invoking_user_runtime_dir=$XDG_RUNTIME_DIR
  trap 'rm -rf "$invoking_user_runtime_dir"' EXIT
}
