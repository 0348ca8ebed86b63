#!/usr/bin/env bash
# The demo as a new agent plays it, under a virtual display with a tray host: velmora-demo
# starts its servers around the workstation (here DemoRunWorkstation, the program with a script
# of the agent's steps: log in, look at the visitors' cards and the faces, let a visitor wait, set
# the status, serve the queue, change to the supervisor, look at the monitoring and quit from the
# tray), a few times faster than the demo's own shift. The workstation's checks
# pass, its quit ends velmora-demo, which stops its servers, and no process of the run is left.
set -uo pipefail
build=${VELMORA_BINARY_DIR:?}
folder=$(mktemp -d)
log=$folder/run.log
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

descendants() { # pid -> every process below it
  local children
  children=$(ps -o pid= --ppid "$1" 2>/dev/null)
  for c in $children; do echo "$c"; descendants "$c"; done
}
comm_of() { cat "/proc/$1/comm" 2>/dev/null; }
alive() { for p in "$@"; do kill -0 "$p" 2>/dev/null && comm_of "$p"; done; }

# The workstation reads the pace (its waits are the demo's minutes) and the supervisor's
# password from the demo's output.
export VELMORA_DEMO_PACE=4 VELMORA_DEMO_LOG=$log
"$build/tools/demo/velmora-demo" --workstation "$build/tests/rig/DemoRunWorkstation" --seed "" \
  --folder "$folder/demo" --pace "$VELMORA_DEMO_PACE" >"$log" 2>&1 &
demo=$!
# Every process of the run, as it comes (the demo's server, the workstation).
tree=""
while kill -0 "$demo" 2>/dev/null; do
  tree=$(printf '%s\n%s\n' "$tree" "$(descendants "$demo")" | sort -u)
  sleep 0.2
done
wait "$demo"
status=$?
cat "$log"
[ "$status" -eq 0 ] || fail "the run ended with $status"
grep -q "Totals: .* 0 failed" "$log" || fail "the workstation's checks did not all pass"
grep -q "demo servers stopped" "$log" || fail "the demo did not report stopping its servers"
echo "$tree" | grep -q . || fail "no process of the run was seen"
left=$(alive $tree)
[ -z "$left" ] || fail "processes left after the quit: $left"
rm -rf "$folder"
[ $failures -eq 0 ] && echo "PASS: demo run" || exit 1
