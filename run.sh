#!/usr/bin/env bash
# Installs what is missing, builds and starts the workstation in its per-user folder.
# When that folder's user.ini names no server, a local demo (a throw-away Prosody,
# the workgroup stand-in playing a few visitors and the back-office stand-in) is
# started instead and stopped again when the workstation quits or on Ctrl+C.
# VELMORA_BUILD_DIR chooses another build folder; VELMORA_SKIP_SETUP=1 skips install and build.
set -euo pipefail
src=$(cd "$(dirname "$0")" && pwd)
build=${VELMORA_BUILD_DIR:-$src/build}

if [ -z "${VELMORA_SKIP_SETUP:-}" ]; then
  "$src"/tools/setup/install-deps.sh run
  # Configure and build quietly: the log is shown only when a step fails.
  mkdir -p "$build"
  log=$build/run-build.log
  [ -f "$build/CMakeCache.txt" ] || echo "Building the workstation (the first build takes a few minutes)..." >&2
  if ! { cmake -S "$src" -B "$build" &&
         cmake --build "$build" -j "$(nproc)" --target velmora velmora-demo velmora_emotion_ini; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "run.sh: the build failed (log: $log)" >&2
    exit 1
  fi
fi

data=${XDG_DATA_HOME:-$HOME/.local/share}/velmora
"$src"/tools/setup/prepare-data-folder.sh "$data" "$build"

if grep -Eq '^(ip)?glooxdomain=.+' "$data/user.ini"; then
  cd "$data"
  exec "$build/src/shell/velmora" "$@"
fi
echo "No server in $data/user.ini: starting the local demo." >&2
exec "$build/tools/demo/velmora-demo" --workstation "$build/src/shell/velmora" \
     --seed "$data" --folder "$data/demo" -- "$@"
