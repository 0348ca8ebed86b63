#!/usr/bin/env bash
# The install step while another package manager holds the apt or dpkg lock, with a stand-in
# apt-get (and dpkg-query, sudo) first on PATH: it waits and tries again, says so, gives up
# after its limit, and fails at once on other errors.
set -uo pipefail
src=${VELMORA_SOURCE_DIR:?}
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
cat >"$fake/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
for p in "${@:3}"; do printf '%s deinstall ok config-files\n' "$p"; done
FAKE
cat >"$fake/sudo" <<'FAKE'
#!/usr/bin/env bash
exec "$@"
FAKE
# Fails with apt's lock message while the step's count of lock failures lasts, with
# "Unable to locate package" when told to, else succeeds; records every call.
cat >"$fake/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >>"$FAKE_DIR/calls"
step=install; [[ " $* " == *" update "* ]] && step=update
count_file=$FAKE_DIR/$step.locked
left=$(cat "$count_file" 2>/dev/null || echo 0)
if [ "$left" -gt 0 ]; then
  echo $((left - 1)) >"$count_file"
  if [ $step = update ]; then
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
    echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
  else
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
    echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
  fi
  exit 100
fi
[ $step = install ] && [ -n "${FAKE_UNKNOWN:-}" ] && { echo "E: Unable to locate package $FAKE_UNKNOWN" >&2; exit 100; }
exit 0
FAKE
chmod +x "$fake"/*
export FAKE_DIR=$fake PATH=$fake:$PATH VELMORA_APT_LOCK_RETRY=0.1

run_install() { # update-lock-failures install-lock-failures [env...]
  rm -f "$fake/calls"
  echo "$1" >"$fake/update.locked"
  echo "$2" >"$fake/install.locked"
  shift 2
  status=0
  env "$@" "$src/tools/setup/install-deps.sh" run >/dev/null 2>"$fake/stderr" || status=$?
  calls=$(cat "$fake/calls" 2>/dev/null)
}
count() { grep -cw -- "$1" <<<"$calls"; }

# The lock is held for a while: both steps wait and then go through.
run_install 3 2
[ $status = 0 ] || fail "lock held for a while: exit $status"
[ "$(count update)" = 4 ] || fail "update tried $(count update) times, not 4"
[ "$(count install)" = 3 ] || fail "install tried $(count install) times, not 3"
[ "$(grep -c -- '-o DPkg::Lock::Timeout=[0-9]' <<<"$calls")" = 7 ] || fail "not every call lets apt-get wait for dpkg's lock: $calls"
grep -q 'another package manager is using apt/dpkg (held by process 4242 (apt-get)); waiting' "$fake/stderr" ||
  fail "no message about the wait: $(cat "$fake/stderr")"
[ "$(grep -c 'waiting' "$fake/stderr")" = 2 ] || fail "the wait is not announced once per step"

# The lock is never released: the step gives up after its limit, saying why.
run_install 1000 0 VELMORA_APT_LOCK_WAIT=1
[ $status != 0 ] || fail "lock never released: the install step succeeded"
grep -q 'still holds the apt/dpkg lock after 1s' "$fake/stderr" || fail "no message on giving up: $(cat "$fake/stderr")"
[ "$(count install)" = 0 ] || fail "install ran although update never got the lock"

# Any other failure ends the step at once.
run_install 0 0 FAKE_UNKNOWN=no-such-package
[ $status != 0 ] || fail "unknown package: the install step succeeded"
[ "$(count install)" = 1 ] || fail "unknown package: install tried $(count install) times"
grep -q 'Unable to locate package no-such-package' "$fake/stderr" || fail "apt-get's error is not shown"

if [ $failures -gt 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "install step waits for the package lock: all checks passed"
