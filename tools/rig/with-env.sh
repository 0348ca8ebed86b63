#!/usr/bin/env bash
# Runs one test program in a private environment of its own and starts only the
# services it asks for; every service stops with the program, even when it crashes.
#   with-env.sh [--xvfb] [--tray] [--wm] [--pulse] [--keyring] -- PROGRAM ARGS...
#   --xvfb     a virtual X display (otherwise Qt runs on the offscreen platform)
#   --tray     a virtual display with a system-tray host
#   --wm       a virtual display with a window manager (openbox)
#   --pulse    a PulseAudio server with a null sink
#   --keyring  a D-Bus session with an unlocked Secret Service keyring
# HOME and the XDG folders point into a fresh folder, so tests never touch the
# real user's files. Every process started here carries VELMORA_RIG_DIR in its
# environment, which check-leftovers.sh uses to find anything left running.
set -euo pipefail

args=("$@")
xvfb=0 tray=0 wm=0 pulse=0 keyring=0
while [ $# -gt 0 ]; do
  case $1 in
    --xvfb) xvfb=1 ;;
    --tray) xvfb=1; tray=1 ;;
    --wm) xvfb=1; wm=1 ;;
    --pulse) pulse=1 ;;
    --keyring) keyring=1 ;;
    --) shift; break ;;
    *) echo "with-env.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
[ $# -gt 0 ] || { echo "usage: with-env.sh [options] -- PROGRAM ARGS..." >&2; exit 2; }

# First pass: make the private folder, then re-enter inside a D-Bus session if asked.
if [ -z "${VELMORA_RIG_INNER:-}" ]; then
  rig_dir=$(mktemp -d "${TMPDIR:-/tmp}/velmora-rig.XXXXXX")
  cleanup_dir() { rm -rf "$rig_dir"; }
  trap cleanup_dir EXIT
  export VELMORA_RIG_DIR=$rig_dir VELMORA_RIG_INNER=1
  export HOME=$rig_dir/home XDG_CONFIG_HOME=$rig_dir/home/.config XDG_DATA_HOME=$rig_dir/home/.local/share
  export XDG_CACHE_HOME=$rig_dir/home/.cache XDG_RUNTIME_DIR=$rig_dir/runtime
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  unset DISPLAY WAYLAND_DISPLAY PULSE_SERVER
  # No session bus unless asked for: an address that leads nowhere, so that D-Bus
  # clients fail at once instead of autolaunching a bus that outlives the test.
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$rig_dir/no-session-bus
  status=0
  if [ $keyring = 1 ]; then
    dbus-run-session -- "$0" "${args[@]}" || status=$?
  else
    "$0" "${args[@]}" || status=$?
  fi
  exit $status
fi

pids=()
stop_services() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
}
trap stop_services EXIT
# Starts a service that dies with this script even if the script is killed.
spawn() { setpriv --pdeathsig KILL "$@" & pids+=($!); }
wait_for() { # seconds, command...
  local end=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt "$end" ] || return 1
    sleep 0.05
  done
}

if [ $keyring = 1 ]; then
  keyring_password=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
  eval "$(printf '%s' "$keyring_password" | gnome-keyring-daemon --unlock --components=secrets)"
  unset keyring_password
  export GNOME_KEYRING_CONTROL
fi

if [ $pulse = 1 ]; then
  spawn pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
    --log-target="file:$VELMORA_RIG_DIR/pulseaudio.log" \
    -L "module-null-sink sink_name=null" -L "module-native-protocol-unix auth-anonymous=1" -L module-always-sink
  wait_for 60 pactl info || { echo "with-env.sh: PulseAudio did not start" >&2; cat "$VELMORA_RIG_DIR/pulseaudio.log" >&2; exit 1; }
fi

if [ $xvfb = 1 ]; then
  display_file=$VELMORA_RIG_DIR/display
  : > "$display_file"
  setpriv --pdeathsig KILL Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    -auth "$VELMORA_RIG_DIR/xauthority" 3>"$display_file" 2>"$VELMORA_RIG_DIR/xvfb.log" &
  pids+=($!)
  wait_for 60 test -s "$display_file" || { echo "with-env.sh: Xvfb did not start" >&2; cat "$VELMORA_RIG_DIR/xvfb.log" >&2; exit 1; }
  export DISPLAY=:$(head -n 1 "$display_file")
  export QT_QPA_PLATFORM=xcb
  if [ $wm = 1 ]; then
    # The window manager owns the display once its check window is named on the root. On a
    # loaded machine it can take long to get there: it is waited for as long as it runs (the
    # test's own time limit bounds that). One that exits first (it could not open a display
    # that had only just come up) is started again.
    wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    start_wm() {
      spawn openbox --config-file /etc/xdg/openbox/rc.xml --sm-disable >>"$VELMORA_RIG_DIR/openbox.log" 2>&1
      local wm_pid=$!
      until wm_up; do
        kill -0 "$wm_pid" 2>/dev/null || return 1
        sleep 0.05
      done
    }
    for attempt in 1 2 3 4; do
      start_wm && break
      if [ $attempt = 4 ]; then
        echo "with-env.sh: openbox did not start" >&2
        cat "$VELMORA_RIG_DIR/openbox.log" >&2
        exit 1
      fi
      echo "with-env.sh: openbox exited before it took the display; starting it again" >&2
    done
  fi
  if [ $tray = 1 ]; then
    # The tray host can fail to open a display that has only just come up (seen on a loaded
    # machine): a host that exits before its panel shows is started again.
    start_tray() {
      spawn trayer --edge top --align right --widthtype pixel --width 100 --height 24
      local tray_pid=$! end=$((SECONDS + 60))
      until xwininfo -root -tree 2>/dev/null | grep -q '"panel"'; do
        kill -0 "$tray_pid" 2>/dev/null || return 1
        [ $SECONDS -lt $end ] || return 0
        sleep 0.05
      done
    }
    for attempt in 1 2 3; do
      start_tray && break
      echo "with-env.sh: the tray host exited; starting it again" >&2
    done
  fi
else
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi

status=0
"$@" || status=$?
exit $status
