#!/usr/bin/env bash
# The README's run command on a fresh clone, with a stand-in cmake (and dpkg-query, apt-get,
# sudo) first on PATH: the install step brings a font that covers the interface's Chinese
# texts; the targets it builds make "emotion.ini" (checked against this build folder's real
# target graph), which lands in the seeded data folder; and it prints nothing while the
# build goes well, but the whole log when it fails.
set -uo pipefail
src=${VELMORA_SOURCE_DIR:?}; real_build=${VELMORA_BINARY_DIR:?}
data=$XDG_DATA_HOME/velmora
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
cat >"$fake/sudo" <<'FAKE'
#!/usr/bin/env bash
exec "$@"
FAKE
# Nothing installed unless FAKE_ALL_INSTALLED is set.
cat >"$fake/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
state="deinstall ok config-files"; [ -n "${FAKE_ALL_INSTALLED:-}" ] && state="install ok installed"
for p in "${@:3}"; do printf '%s %s\n' "$p" "$state"; done
FAKE
cat >"$fake/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >>"$FAKE_DIR/apt-calls"
FAKE
# A stand-in cmake: configuring writes a cache and a chatty log; building records the targets
# and makes what the real target graph says they make: "emotion.ini" only when one of them
# depends on its target.
cat >"$fake/cmake" <<'FAKE'
#!/usr/bin/env bash
echo "-- The CXX compiler identification is GNU"; echo "-- Configuring done" >&2
if [ "$1" = --build ]; then
  dir=$2; shift 2
  targets=()
  while [ $# -gt 0 ]; do
    case $1 in --target) shift; while [ $# -gt 0 ] && [[ $1 != -* ]]; do targets+=("$1"); shift; done ;; *) shift ;; esac
  done
  echo "${targets[*]}" >"$FAKE_DIR/targets"
  [ -n "${FAKE_BUILD_FAILS:-}" ] && { echo "error: something broke"; exit 2; }
  # Every "X.dir/all" the requested targets reach through the real Makefile graph.
  graph=$VELMORA_BINARY_DIR/CMakeFiles/Makefile2
  todo=()
  for t in "${targets[@]}"; do
    todo+=($(awk -v t="$t:" '$1 == t && $2 ~ /\/rule$/ { sub(/\/rule$/, "/all", $2); print $2 }' "$graph"))
  done
  declare -A seen=()
  while [ ${#todo[@]} -gt 0 ]; do
    n=${todo[0]}; todo=("${todo[@]:1}")
    [ -n "${seen[$n]:-}" ] && continue
    seen[$n]=1
    todo+=($(awk -v n="$n:" '$1 == n { print $2 }' "$graph"))
  done
  mkdir -p "$dir/src/shell" "$dir/resources"
  printf '#!/bin/sh\nexit 0\n' >"$dir/src/shell/velmora"; chmod +x "$dir/src/shell/velmora"
  cp "$VELMORA_BINARY_DIR/resources/type.wav" "$dir/resources/"
  [ -n "${seen[resources/CMakeFiles/velmora_emotion_ini.dir/all]:-}" ] &&
    cp "$VELMORA_BINARY_DIR/resources/emotion.ini" "$dir/resources/"
  echo "[100%] Built target velmora"
else
  while [ $# -gt 0 ]; do [ "$1" = -B ] && { mkdir -p "$2"; touch "$2/CMakeCache.txt"; }; shift; done
fi
exit 0
FAKE
chmod +x "$fake"/*
export FAKE_DIR=$fake PATH=$fake:$PATH

# 1. The install step of the run set brings a font that covers Chinese.
"$src/tools/setup/install-deps.sh" run >/dev/null 2>&1 || fail "the install step failed"
read -r -a packages <<<"$(grep -w install "$fake/apt-calls" | sed 's/.*--no-install-recommends//')"
covers_chinese() { # package installed on this machine -> one of its fonts covers Simplified Chinese
  local f
  for f in $(/usr/bin/dpkg-query -L "$1" 2>/dev/null | grep -E '\.(ttf|ttc|otf)$'); do
    fc-query -f '%{lang}\n' "$f" 2>/dev/null | grep -Eq '(^|\|)zh-cn(\||$)' && return 0
  done
  return 1
}
font=
for p in "${packages[@]}"; do covers_chinese "$p" && { font=$p; break; }; done
[ -n "$font" ] || fail "the run set installs no font that covers Chinese: ${packages[*]}"

# 2. A fresh clone: the first run builds, seeds the data folder with "emotion.ini" and says
#    only that it is building; a server is named so that the (stand-in) workstation starts alone.
export FAKE_ALL_INSTALLED=1 VELMORA_BUILD_DIR=$fake/build
mkdir -p "$data"
printf 'glooxdomain=xmpp.example.invalid\n' >"$data/user.ini"
out=$("$src/run.sh" 2>&1) || fail "run.sh failed: $out"
[ "$(wc -l <<<"$out")" = 1 ] && grep -q "Building" <<<"$out" || fail "the first run printed more than one line: $out"
[ -f "$data/emotion.ini" ] || fail "the seeded data folder holds no emotion.ini (targets built: $(cat "$fake/targets"))"
cmp -s "$data/emotion.ini" "$real_build/resources/emotion.ini" || fail "the seeded emotion.ini is not the built one"
[ -f "$data/type.wav" ] || fail "the seeded data folder holds no type.wav"

# 3. Nothing new to build: the run is silent.
out=$("$src/run.sh" 2>&1) || fail "second run failed: $out"
[ -z "$out" ] || fail "the second run printed: $out"

# 4. A failing build shows its log and stops.
status=0
out=$(FAKE_BUILD_FAILS=1 "$src/run.sh" 2>&1) || status=$?
[ $status != 0 ] || fail "a failing build did not stop run.sh"
grep -q "error: something broke" <<<"$out" || fail "a failing build's log is not shown: $out"

if [ $failures -gt 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "fresh-clone run: all checks passed"
