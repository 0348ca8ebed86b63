#!/usr/bin/env bash
# Fails (and kills them) when processes started by the test rig are still running.
#   check-leftovers.sh BUILD_FOLDER
# Every test of a build carries VELMORA_RIG_RUN=<its build folder> in its environment,
# and so does every process it starts (see cmake/VelmoraTesting.cmake); only those
# are looked at, so test runs of other build folders on the same machine are left alone.
# This script runs last, after every test.
set -u
run=${1:?build folder}
left=()
# One grep over every process's environment (entries end in NUL bytes).
for env_file in $(grep -lzxsF "VELMORA_RIG_RUN=$run" /proc/[0-9]*/environ 2>/dev/null); do
  pid=${env_file#/proc/}; pid=${pid%/environ}
  [ "$pid" = $$ ] && continue
  cmd=$(tr '\0' ' ' < "/proc/$pid/cmdline" 2>/dev/null)
  [ -n "$cmd" ] || continue
  left+=("$pid $cmd")
done
[ ${#left[@]} -eq 0 ] && { echo "no rig process left"; exit 0; }
echo "rig processes still running after the tests:" >&2
printf '  %s\n' "${left[@]}" >&2
for line in "${left[@]}"; do kill -9 "${line%% *}" 2>/dev/null || true; done
exit 1
