#!/usr/bin/env bash
# The test rig's window manager (tools/rig/with-env.sh --wm) with a stand-in openbox first on
# PATH that exits at its first starts, as openbox does when it cannot open a display that has
# only just come up: the rig starts it again and the test runs under the real one; an openbox
# that never takes the display fails the rig with its log, after a few starts. On a loaded
# machine the real openbox can fail that way too, and is then started once more: what the test
# holds is that the rig starts it again only once the last one has exited, never beside it.
set -uo pipefail
src=${VELMORA_SOURCE_DIR:?}
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

real_openbox=$(command -v openbox) || { echo "openbox is not installed" >&2; exit 1; }
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
cat >"$fake/openbox" <<'FAKE'
#!/usr/bin/env bash
starts=$(($(cat "$FAKE_DIR/starts" 2>/dev/null || echo 0) + 1))
echo $starts >"$FAKE_DIR/starts"
# A start while an earlier one still runs.
for earlier in "$FAKE_DIR"/running.*; do
  [ -e "$earlier" ] && kill -0 "$(cat "$earlier")" 2>/dev/null && echo "start $starts" >>"$FAKE_DIR/overlaps"
done
if [ "$starts" -le "$FAKE_FAILING_STARTS" ]; then
  echo "Openbox-Message: Failed to open the display from the DISPLAY environment variable." >&2
  exit 1
fi
echo $$ >"$FAKE_DIR/running.$starts"
exec "$REAL_OPENBOX" "$@"
FAKE
chmod +x "$fake/openbox"

# The rig and what ran in it, for the number of failing starts.
run_rig() {
  rm -f "$fake/starts" "$fake/overlaps" "$fake"/running.*
  FAKE_DIR=$fake FAKE_FAILING_STARTS=$1 REAL_OPENBOX=$real_openbox PATH="$fake:$PATH" \
    "$src/tools/rig/with-env.sh" --wm -- sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" \
    >"$fake/out" 2>&1
}

run_rig 2
status=$?
[ $status = 0 ] || fail "two failed starts: the rig exited with $status: $(cat "$fake/out")"
[ "$(cat "$fake/starts")" -ge 3 ] || fail "two failed starts: openbox started $(cat "$fake/starts") times, fewer than 3"
[ ! -e "$fake/overlaps" ] || fail "two failed starts: openbox started beside a running one: $(cat "$fake/overlaps")"
grep -q "starting it again" "$fake/out" || fail "two failed starts: the rig did not say it started openbox again"

run_rig 100
status=$?
[ $status != 0 ] || fail "an openbox that never starts: the rig ran the test"
grep -q "openbox did not start" "$fake/out" || fail "an openbox that never starts: no word of it: $(cat "$fake/out")"
grep -q "Failed to open the display" "$fake/out" || fail "an openbox that never starts: its log is not shown"
[ "$(cat "$fake/starts")" = 4 ] || fail "an openbox that never starts: started $(cat "$fake/starts") times, not 4"

[ $failures = 0 ] && echo "PASS" || exit 1
