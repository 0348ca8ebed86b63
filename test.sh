#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite with CTest.
#   ./test.sh                 normal build in build/
#   ./test.sh --sanitize      AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
#   ./test.sh [--sanitize] -- CTEST-ARGS...   (e.g. -- -L storage)
# Every server a test needs (Prosody, the stand-ins, Xvfb, PulseAudio, a keyring)
# is started by the test itself and stopped with it.
set -euo pipefail
cd "$(dirname "$0")"

build=build
cmake_args=()
while [ $# -gt 0 ]; do
  case $1 in
    --sanitize) build=build-asan; cmake_args+=(-DVELMORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug) ;;
    --) shift; break ;;
    *) echo "usage: ./test.sh [--sanitize] [-- ctest args]" >&2; exit 2 ;;
  esac
  shift
done

tools/setup/install-deps.sh test
jobs=$(nproc)
cmake -S . -B "$build" "${cmake_args[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
cd "$build"
ctest --output-on-failure --timeout 600 -j "$jobs" "$@"
