#!/usr/bin/env bash
# The README's run command on a machine without "user.ini": it seeds the per-user
# folder, brings up the demo servers around the workstation and stops them again,
# on Ctrl+C and when the workstation quits. With a server named, no demo starts.
set -uo pipefail
src=${VELMORA_SOURCE_DIR:?}; build=${VELMORA_BINARY_DIR:?}
data=$XDG_DATA_HOME/velmora
export VELMORA_SKIP_SETUP=1 VELMORA_BUILD_DIR=$build
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

descendants() { # pid -> every process below it
  local children
  children=$(ps -o pid= --ppid "$1" 2>/dev/null)
  for c in $children; do echo "$c"; descendants "$c"; done
}
comm_of() { cat "/proc/$1/comm" 2>/dev/null; }
wait_until() { # seconds, command...
  local end=$((SECONDS + $1)); shift
  until "$@"; do [ $SECONDS -lt "$end" ] || return 1; sleep 0.1; done
}
demo_up() { grep -q "velmora-demo: server" "$log"; }
has_comm() { for p in $(descendants "$runner"); do [ "$(comm_of "$p")" = "$1" ] && return 0; done; return 1; }
all_gone() { for p in "$@"; do kill -0 "$p" 2>/dev/null && return 1; done; return 0; }

start_run() {
  log=$(mktemp)
  setsid "$src/run.sh" >"$log" 2>&1 &
  runner=$!
  wait_until 60 demo_up || { fail "the demo did not come up"; cat "$log" >&2; return 1; }
  wait_until 20 has_comm velmora || { fail "the workstation did not start"; return 1; }
  tree=$(descendants "$runner")
  has_comm lua5.4 || fail "no Prosody under the demo"
}

# 1. Fresh folder, Ctrl+C.
start_run && {
  [ -f "$data/user.ini" ] || fail "user.ini not seeded"
  grep -q '^glooxdomain=velmora.demo' "$data/demo/user.ini" || fail "the demo folder's user.ini names no demo server"
  grep -q '^cafile=' "$data/demo/user.ini" || fail "the demo folder's user.ini names no CA file"
  kill -INT "$runner"
  wait_until 20 all_gone "$runner" $tree || fail "Ctrl+C left processes: $(for p in $tree; do kill -0 "$p" 2>/dev/null && comm_of "$p"; done)"
  grep -q "demo servers stopped" "$log" || fail "the demo did not report stopping"
}

# 2. The workstation quits: the demo servers stop with it.
start_run && {
  for p in $tree; do [ "$(comm_of "$p")" = velmora ] && kill -TERM "$p"; done
  wait_until 20 all_gone "$runner" $tree || fail "quitting the workstation left processes"
}

# 3. A configured server: the workstation starts alone, in the data folder.
sed -i 's/^glooxdomain=.*/glooxdomain=xmpp.example.invalid/' "$data/user.ini"
setsid "$src/run.sh" >/dev/null 2>&1 &
runner=$!
wait_until 20 sh -c "[ \"\$(cat /proc/$runner/comm 2>/dev/null)\" = velmora ]" || fail "run.sh did not start the workstation directly"
[ "$(readlink "/proc/$runner/cwd")" = "$data" ] || fail "the workstation does not run in $data"
[ -z "$(descendants "$runner")" ] || fail "a demo server started although a server is configured"
kill -TERM "$runner"; wait "$runner" 2>/dev/null

[ $failures -eq 0 ] && echo "PASS: run command" || exit 1
