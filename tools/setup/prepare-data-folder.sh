#!/usr/bin/env bash
# Prepares the per-user data folder in which the workstation runs:
#   prepare-data-folder.sh DATA_FOLDER BUILD_FOLDER
# Seeds "user.ini", "emotion.ini" and "type.wav" on first run; never overwrites them.
set -euo pipefail
data=${1:?data folder}; build=${2:?build folder}
src=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$data"
chmod 700 "$data" # the remembered accounts, voice clips, recordings and captures are the user's alone
seed() { # name source
  [ -e "$data/$1" ] || [ ! -f "$2" ] || cp "$2" "$data/$1"
}
seed user.ini "$src/resources/defaults/user.ini"
seed emotion.ini "$build/resources/emotion.ini"
seed type.wav "$build/resources/type.wav"
