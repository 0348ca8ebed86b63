#!/usr/bin/env bash
# The build takes gloox 1.0.24 only: a project that includes the build's gloox module configures
# with the installed gloox, and stops with a clear error when pkg-config offers another version.
set -uo pipefail
src=${VELMORA_SOURCE_DIR:?}
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/project" "$work/pc"
cat >"$work/project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(GlooxPin LANGUAGES NONE)
list(APPEND CMAKE_MODULE_PATH "$src/cmake")
include(VelmoraGloox)
message(STATUS "gloox pinned: \${GLOOX_VERSION}")
CMAKE

configure() { # build folder, then environment assignments
    local build=$1
    shift
    env "$@" cmake -S "$work/project" -B "$work/$build" >"$work/$build.log" 2>&1
}

if ! configure installed; then
    fail "the installed gloox is refused:"; cat "$work/installed.log" >&2
elif ! grep -q "gloox pinned: 1.0.24" "$work/installed.log"; then
    fail "the installed gloox is not 1.0.24:"; cat "$work/installed.log" >&2
fi

# Another version, as pkg-config would offer it.
sed 's/^Version: .*/Version: 1.0.25/' "$(pkg-config --variable=pcfiledir gloox)/gloox.pc" >"$work/pc/gloox.pc"
if configure other PKG_CONFIG_LIBDIR="$work/pc" PKG_CONFIG_PATH=; then
    fail "gloox 1.0.25 was taken"
elif ! tr -s ' \n' '  ' <"$work/other.log" | grep -q "gloox 1.0.25 was found .* Velmora builds only with gloox 1.0.24"; then
    fail "gloox 1.0.25 refused without the error that names both versions:"; cat "$work/other.log" >&2
fi

[ "$failures" -eq 0 ] && echo "gloox pin: 2 passed, 0 failed"
exit "$failures"
