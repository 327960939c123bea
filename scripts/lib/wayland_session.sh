# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A private Wayland session for the scripts that drive the program (sourced, never run,
# after x_session.sh, whose clean-up, `work`, `fail`, `wait_for` and tracking it shares):
# sway on its headless backend, drawn in software, with no input device of its own and no
# XWayland. sway refuses to run as root: as root, the session and every program in it run
# as an ordinary user, `cangjie-e2e` (made when missing), or CANGJIE_TEST_USER.
#
#   wayland_session_start [SCALE]   starts sway with one 1280x1024 output at SCALE (1)
#   as_user COMMAND...              runs COMMAND in the session: its user, its display,
#                                   QT_QPA_PLATFORM=wayland
#   user_command                    sets user_cmd, the same words for a command started in
#                                   the background
#   wayland_plug_keyboard           a keyboard that stays plugged in, as a desktop has one
#   wayland_set_scale SCALE         the output's scale from now on
#   sway_window TITLE               "floating|tiled WIDTH HEIGHT" of the window of that
#                                   title, in the output's logical pixels; fails without one
#   wayland_shot FILE               a screenshot of the whole output (grim)
#   user_program PATH               echoes PATH, or where a copy the session's user can run
#                                   lies (with the pic/ folder beside it) when the user
#                                   cannot reach PATH (a build tree under /root)

wayland_session_start() {
  local scale=${1:-1} tool
  for tool in sway swaymsg wtype grim python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps installs it)"
  done
  wayland_user_pick
  wayland_home=$work/wayland
  mkdir -p "$wayland_home/runtime"
  chmod 700 "$wayland_home/runtime"
  cat >"$wayland_home/sway.conf" <<CONF
xwayland disable
output HEADLESS-1 resolution 1280x1024 scale $scale
CONF
  if [[ -n $wayland_uid ]]; then
    chown -R "$wayland_uid:$wayland_gid" "$wayland_home"
    # The user reaches its folder inside the scratch folder, and nothing else of it.
    chmod 711 "$work"
  fi
  wayland_env=(HOME="$wayland_home" XDG_RUNTIME_DIR="$wayland_home/runtime" LC_ALL=C.UTF-8
               PATH=/usr/local/bin:/usr/bin:/bin)
  user_command
  "${user_cmd[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway --config "$wayland_home/sway.conf" >"$work/sway.log" 2>&1 &
  x_session_track $!
  local socket=
  wait_for 20 eval 'socket=$(cd "$wayland_home/runtime" && ls wayland-? 2>/dev/null | head -n1);
                    [[ -n $socket ]]' || fail "sway did not start: $(tail -n 5 "$work/sway.log")"
  local ipc=
  wait_for 10 eval 'ipc=$(ls "$wayland_home"/runtime/sway-ipc.*.sock 2>/dev/null | head -n1);
                    [[ -n $ipc ]]' || fail "sway opened no IPC socket: $(tail -n 5 "$work/sway.log")"
  wayland_env+=(WAYLAND_DISPLAY="$socket" SWAYSOCK="$ipc" QT_QPA_PLATFORM=wayland)
  wait_for 10 as_user swaymsg -t get_outputs >/dev/null 2>&1 || fail "sway does not answer"
}

# The user the session runs as: nobody to switch to unless this script runs as root.
wayland_user_pick() {
  wayland_uid= wayland_gid=
  [[ $(id -u) -eq 0 ]] || return 0
  local user=${CANGJIE_TEST_USER:-cangjie-e2e}
  if ! id -u "$user" >/dev/null 2>&1; then
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
      "$user" || fail "could not create the user $user"
  fi
  wayland_uid=$(id -u "$user")
  wayland_gid=$(id -g "$user")
  ((wayland_uid != 0)) || fail "$user is root: sway refuses to run as root"
}

# Sets `user_cmd` to the words that run a command in the session, each exec'ing the next:
# started in the background as "${user_cmd[@]}" COMMAND &, $! is the command's own id.
user_command() {
  user_cmd=()
  [[ -n $wayland_uid ]] &&
    user_cmd=(setpriv --reuid="$wayland_uid" --regid="$wayland_gid" --clear-groups --)
  user_cmd+=(env -i "${wayland_env[@]}")
}
as_user() {
  user_command
  "${user_cmd[@]}" "$@"
}

# The headless seat has no keyboard of its own, and wtype's lives only while wtype runs: in
# between, the seat would have none and its windows would lose the keyboard focus. A wtype
# that waits ten minutes keeps one plugged in (its keys go through wtypes of their own).
wayland_plug_keyboard() {
  user_command
  "${user_cmd[@]}" wtype -s 600000 >"$work/keyboard.log" 2>&1 &
  x_session_track $!
}

wayland_set_scale() {
  as_user swaymsg output HEADLESS-1 scale "$1" >/dev/null || fail "sway did not take scale $1"
}

sway_window() {
  as_user swaymsg -r -t get_tree | python3 -c '
import json, sys
title = sys.argv[1]
def walk(node, floating):
    if node.get("name") == title and node.get("pid"):
        rect = node["window_rect"]
        print("floating" if floating else "tiled", rect["width"], rect["height"])
        sys.exit(0)
    for child in node.get("nodes", []):
        walk(child, floating)
    for child in node.get("floating_nodes", []):
        walk(child, True)
walk(json.load(sys.stdin), False)
sys.exit(1)' "$1"
}

user_program() {
  if as_user test -x "$1" && { [[ ! -d $(dirname "$1")/pic ]] || as_user test -r "$(dirname "$1")/pic"; }; then
    echo "$1"
    return
  fi
  local copy=$wayland_home/bin
  mkdir -p "$copy"
  # Hard links cost nothing and need no access to the folders above; across file systems, a
  # copy.
  cp -l "$1" "$copy/" 2>/dev/null || cp "$1" "$copy/" || fail "could not copy $1"
  if [[ -d $(dirname "$1")/pic && ! -d $copy/pic ]]; then
    cp -rl "$(dirname "$1")/pic" "$copy/" 2>/dev/null || cp -r "$(dirname "$1")/pic" "$copy/" ||
      fail "could not copy the pictures beside $1"
  fi
  # The files keep their modes (a link is the same file): a build's are readable by all.
  find "$copy" -type d -exec chmod 755 {} +
  echo "$copy/$(basename "$1")"
}

wayland_shot() { as_user grim - >"$1" || fail "grim took no screenshot for $1"; }
