#!/usr/bin/env bash
# Start-up time of the workstation, from process start to the login dialog
# painted, under a virtual X display with a keyring session, measured with
# hyperfine over several runs.
#   bench/shell/startup.sh [BUILD_FOLDER] [RUNS]
# The program runs in a fresh data folder with a user.ini naming a server (it
# is not contacted) and quits once the dialog is shown (VELMORA_QUIT_WHEN_SHOWN).
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
runs=${2:-30}
program=$build/src/shell/velmora
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }
command -v hyperfine >/dev/null || { echo "hyperfine is missing (tools/setup/install-deps.sh test)" >&2; exit 1; }

out=$build/bench-results
mkdir -p "$out"
export VELMORA_STARTUP_PROGRAM=$program VELMORA_STARTUP_RESULTS=$out/startup.json VELMORA_STARTUP_RUNS=$runs
export VELMORA_STARTUP_SEED=$src/resources/defaults
"$src"/tools/rig/with-env.sh --xvfb --keyring -- bash -c '
  set -euo pipefail
  data=$HOME/.local/share/velmora
  mkdir -p "$data"
  cp "$VELMORA_STARTUP_SEED/user.ini" "$data/user.ini"
  printf "glooxdomain=velmora.test\n" >> "$data/user.ini"
  cd "$data"
  VELMORA_QUIT_WHEN_SHOWN=1 hyperfine --warmup 3 --runs "$VELMORA_STARTUP_RUNS" --shell=none \
    --export-json "$VELMORA_STARTUP_RESULTS" "$VELMORA_STARTUP_PROGRAM"
'
python3 - "$out/startup.json" <<'PY' 2>/dev/null || true
import json, sys
r = json.load(open(sys.argv[1]))["results"][0]
print("median %.1f ms, mean %.1f ms, min %.1f ms, max %.1f ms over %d runs" % (
    r["median"] * 1000, r["mean"] * 1000, r["min"] * 1000, r["max"] * 1000, len(r["times"])))
PY
