# Shared by the end-to-end scripts: a private Xvfb server, the program under test, and
# polling helpers. Source it after setting `artifacts`; it sets up `work` and the clean-up.

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  if [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [[ -f $work/probe.log ]]; then
    echo "--- probe output (last lines)" >&2
    tail -n 40 "$work/probe.log" >&2
  fi
  [[ -n ${DISPLAY:-} ]] && import -window root "$artifacts/e2e-failure.png" 2>/dev/null || true
  exit 1
}

# Polls until the command succeeds, for at most $1 seconds.
wait_for() {
  local tries=$(($1 * 20))
  shift
  while ((tries-- > 0)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
log_has() { grep -qFx -- "$1" "$work/probe.log"; }
log_after_has() { tail -n +"$1" "$work/probe.log" | grep -qFx -- "$2"; }
log_lines() { wc -l <"$work/probe.log"; }
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
find_window() { xdotool search --onlyvisible --name '^Zarvonet$' 2>/dev/null | head -n1; }
window_shown() { [[ -n $(find_window) ]]; }

# Starts Xvfb with the screen size given ($1, e.g. 1280x1024) on a display number it picks
# itself, and points DISPLAY and Qt at it.
start_xvfb() {
  for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
  done
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_for 10 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(cat "$work/display")"
  export QT_QPA_PLATFORM=xcb
  unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
}
