# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Input methods for the end-to-end scripts (sourced after scripts/lib/x_session.sh; the X
# server runs before any of these is called): a private home and session bus, IBus with its
# Cangjie engine or fcitx5 with Rime's cangjie5, and the control, a plain Qt line edit
# that says what it received.
#
#   skip MESSAGE                 a required package is missing: ends with status 77
#   im_private_home              HOME, XDG folders and a D-Bus session bus in $work
#   ibus_start | fcitx5_start    starts the input method and switches Cangjie on
#   im_note_contexts             notes the input contexts there are, before a program starts
#   im_attached PID              succeeds once program PID holds an input context
#   im_focused PID               succeeds while the input method serves PID's focus
#   control_start CONTROL        starts the control with the focus, waits until it is ready
#   control_stop                 ends it
#   control_has LINE             the control reported LINE
#   control_after_has N PATTERN  a line after the first N matches PATTERN
#
# After *_start: `im_name` (ibus or fcitx), `im_code_keys` (the keys that compose and
# commit 日: Cangjie code A, then the keys that choose the first candidate).

skip() {
  echo "SKIP: $*"
  exit 77
}

need_command() {
  command -v "$1" >/dev/null || skip "$1 is not installed (Debian package $2)"
}

need_file() {
  [[ -e $1 ]] || skip "$1 is missing (Debian package $2)"
}

# Qt's input-method plug-in for $1 (ibus or fcitx5), in the folder the control's Qt uses.
need_qt_plugin() {
  local dir
  dir=$("$control" --plugins) || fail "the control does not run"
  need_file "$dir/platforminputcontexts/lib${1}platforminputcontextplugin.so" "$2"
}

im_private_home() {
  need_command dbus-daemon dbus
  # Nothing of the user's settings comes in, nothing of theirs is changed.
  export HOME=$work/home
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
  export XDG_CACHE_HOME=$HOME/.cache XDG_RUNTIME_DIR=$work/runtime
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  # GSettings in memory: the engines' defaults, whatever dconf holds.
  export GSETTINGS_BACKEND=memory
  # A UTF-8 locale, as a Chinese desktop has: the engines and Qt read it.
  export LC_ALL=C.UTF-8
  unset GTK_IM_MODULE XMODIFIERS QT_IM_MODULES IBUS_ADDRESS
  # A child of this script, so that the clean-up stops it and reaps it.
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" \
    >"$work/bus.log" 2>&1 &
  x_session_track $!
  wait_for 10 test -s "$work/bus" || fail "no D-Bus session bus: $(cat "$work/bus.log")"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
  export DBUS_SESSION_BUS_ADDRESS
}

### IBus with the Cangjie engine

ibus_call() {
  gdbus call --address "$ibus_address" --dest "$1" --object-path "$2" --method "$3" "${@:4}"
}

# The input contexts IBus holds, one name a line (InputContext_3 ...).
ibus_contexts() {
  ibus_call org.freedesktop.IBus /org/freedesktop/IBus \
    org.freedesktop.DBus.Introspectable.Introspect | grep -o 'InputContext_[0-9]*' | sort -u
}

ibus_focused_context() {
  ibus_call org.freedesktop.IBus /org/freedesktop/IBus org.freedesktop.DBus.Properties.Get \
    org.freedesktop.IBus CurrentInputContext | grep -o 'InputContext_[0-9]*'
}

ibus_engine_running() {
  ibus_call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.ListNames |
    grep -q "'org.freedesktop.IBus.Cangjie'"
}

ibus_start() {
  need_command ibus-daemon ibus
  need_command gdbus libglib2.0-bin
  need_file /usr/share/ibus/component/cangjie.xml ibus-cangjie
  need_qt_plugin ibus libqt6gui6
  im_name=ibus
  # No panel, no emoji window, no XIM server: the Qt plug-in talks to the daemon itself.
  ibus-daemon --panel=disable --emoji-extension=disable --verbose >"$work/ibus.log" 2>&1 &
  x_session_track $!
  wait_for 20 eval 'ibus_address=$(ibus address 2>/dev/null) && [[ $ibus_address == unix:* ]]' ||
    fail "ibus-daemon did not start: $(tail -n 5 "$work/ibus.log")"
  wait_for 10 eval 'ibus list-engine 2>/dev/null | grep -q "^ *cangjie - "' ||
    fail "IBus does not list the cangjie engine"
  ibus engine cangjie || fail "IBus did not take the cangjie engine"
  wait_for 10 eval '[[ $(ibus engine 2>/dev/null) == cangjie ]]' ||
    fail "IBus reports the engine '$(ibus engine 2>&1)', not cangjie"
  # The engine is a program of its own: keys sent before it runs would be lost.
  wait_for 20 ibus_engine_running || fail "the cangjie engine did not start"
  export QT_IM_MODULE=ibus
  # A: 日 and 曰 share the code; Space lists them, a second Space commits the first, 日.
  im_code_keys=(a space space)
}

### fcitx5 with Rime and its cangjie5 schema

fcitx5_debug_info() {
  gdbus call --session --dest org.fcitx.Fcitx5 --object-path /controller \
    --method org.fcitx.Fcitx.Controller1.DebugInfo
}

fcitx5_start() {
  need_command fcitx5 fcitx5
  need_command fcitx5-remote fcitx5
  need_command gdbus libglib2.0-bin
  need_file /usr/share/fcitx5/addon/rime.conf fcitx5-rime
  need_file /usr/share/rime-data/cangjie5.schema.yaml rime-data-cangjie5
  need_qt_plugin fcitx5 fcitx5-frontend-qt6
  im_name=fcitx
  local rime=$XDG_DATA_HOME/fcitx5/rime
  mkdir -p "$XDG_CONFIG_HOME/fcitx5" "$rime"
  # One group: the US layout when off, Rime when on; on or off for every program alike.
  cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=rime

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=rime
Layout=

[GroupOrder]
0=Default
EOF
  cat >"$XDG_CONFIG_HOME/fcitx5/config" <<'EOF'
[Behavior]
ShareInputState=All
EOF
  cat >"$rime/default.custom.yaml" <<'EOF'
patch:
  schema_list:
    - schema: cangjie5
EOF
  fcitx5 --disable=all --enable=dbus,dbusfrontend,xcb,keyboard,rime >"$work/fcitx5.log" 2>&1 &
  x_session_track $!
  wait_for 20 eval 'fcitx5-remote >/dev/null 2>&1' ||
    fail "fcitx5 did not start: $(tail -n 5 "$work/fcitx5.log")"
  # Rime builds its tables at its first start: it is ready once it has noted the build.
  wait_for 60 grep -qs last_build_time "$rime/user.yaml" ||
    fail "Rime did not deploy: $(tail -n 5 "$work/fcitx5.log")"
  [[ -e $rime/build/cangjie5.prism.bin ]] || fail "Rime did not build the cangjie5 schema"
  export QT_IM_MODULE=fcitx
  # A: 日 is the first candidate of the code, and Space commits it.
  im_code_keys=(a space)
}

# fcitx5 on (2) with Rime for the focused program: needs a focused input context.
fcitx5_switch_on() {
  fcitx5-remote -o
  wait_for 5 eval '[[ $(fcitx5-remote) == 2 && $(fcitx5-remote -n) == rime ]]' ||
    fail "fcitx5 is not on with Rime: state $(fcitx5-remote), input method $(fcitx5-remote -n)"
}

### Either input method

im_note_contexts() {
  [[ $im_name == ibus ]] && ibus_contexts_before=$(ibus_contexts)
  return 0
}

# Succeeds once the program with process PID has made its input context.
im_attached() {
  case $im_name in
    ibus) [[ -n $(comm -13 <(echo "$ibus_contexts_before") <(ibus_contexts)) ]] ;;
    # fcitx5 names the program of each input context.
    fcitx) fcitx5_debug_info | grep -q "program:$(basename "$(readlink "/proc/$1/exe")") " ;;
  esac
}

# Succeeds while the input method serves the focused widget of the program with PID.
im_focused() {
  case $im_name in
    ibus)
      local focused
      focused=$(ibus_focused_context) &&
        ! grep -qFx "$focused" <<<"$ibus_contexts_before" &&
        [[ $(ibus engine 2>/dev/null) == cangjie ]] ;;
    fcitx)
      fcitx5_debug_info | grep -q "program:$(basename "$(readlink "/proc/$1/exe")") .*focus:1" &&
        [[ $(fcitx5-remote) == 2 ]] ;;
  esac
}

control_start() {
  "$1" >>"$work/control.log" 2>"$work/control.err" &
  control_pid=$!
  x_session_track "$control_pid"
  local control_window=
  wait_for 20 eval 'control_window=$(find_window "^IME control\$"); [[ -n $control_window ]]' ||
    fail "the control did not show"
  xdotool windowfocus --sync "$control_window"
  wait_for 10 control_has ready || fail "the control did not take the focus"
}
control_stop() {
  kill "$control_pid"
  wait "$control_pid" 2>/dev/null || true
  control_pid=
}
control_has() { grep -qFx -- "$1" "$work/control.log"; }
control_lines() { wc -l <"$work/control.log"; }
# The control reported a line matching the pattern $2 after its first $1 lines.
control_after_has() { tail -n +"$(($1 + 1))" "$work/control.log" | grep -q -- "$2"; }
