#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing Velmora needs.
#   tools/setup/install-deps.sh run    what the workstation and its demo need
#   tools/setup/install-deps.sh test   the above plus what the test suite and benchmarks need
# Only missing packages are installed; nothing happens when all are present.
set -euo pipefail
set_name=${1:-test}

build_pkgs=(
  cmake g++ make pkg-config lld
  qtbase5-dev libqt5webkit5-dev qtmultimedia5-dev libqt5multimedia5-plugins libqt5x11extras5-dev
  libqt5sql5-sqlite libqt5svg5-dev qttools5-dev-tools qttools5-dev qttranslations5-l10n
  libgloox-dev libgnutls28-dev qtkeychain-qt5-dev libcpp-httplib-dev
  libopencore-amrnb-dev libopencore-amrwb-dev libjs-jquery
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
)
# The interface's Chinese texts: a font that covers them (without one every label shows boxes).
font_pkgs=(fonts-wqy-microhei)
# The local demo: a throw-away Prosody and its certificates.
demo_pkgs=(prosody lua-unbound openssl ca-certificates)
# The test rig: virtual display, tray host, window manager, sound server, keyring session, benchmarks.
test_pkgs=(
  libbenchmark-dev xvfb xauth x11-utils trayer openbox dbus dbus-bin gnome-keyring
  pulseaudio pulseaudio-utils hyperfine procps
)

case $set_name in
  run)  wanted=("${build_pkgs[@]}" "${font_pkgs[@]}" "${demo_pkgs[@]}") ;;
  test) wanted=("${build_pkgs[@]}" "${font_pkgs[@]}" "${demo_pkgs[@]}" "${test_pkgs[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

# One query for all: the packages that are installed (unknown names print nothing).
installed=" $(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null |
  awk '$2 == "install" && $3 == "ok" && $4 == "installed" { printf "%s ", $1 }' || true) "
missing=()
for p in "${wanted[@]}"; do
  [[ $installed == *" $p "* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo=()
if [ "$(id -u)" != 0 ]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

# Another package manager may hold the apt or dpkg lock (a fresh machine often runs its own
# updates at boot): wait for it, up to VELMORA_APT_LOCK_WAIT seconds (default 30 minutes),
# trying again every VELMORA_APT_LOCK_RETRY seconds. apt-get itself waits for dpkg's lock
# (DPkg::Lock::Timeout) but not for the lock of its package lists.
lock_wait=${VELMORA_APT_LOCK_WAIT:-1800}
retry_pause=${VELMORA_APT_LOCK_RETRY:-5}
lock_error='Could not get lock|Unable to lock|Unable to acquire the dpkg frontend lock'
apt_get() {
  local deadline=$((SECONDS + lock_wait)) err status told=0
  err=$(mktemp)
  while :; do
    status=0
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get -o DPkg::Lock::Timeout=$((deadline > SECONDS ? deadline - SECONDS : 0)) "$@" 2>"$err" || status=$?
    if [ $status -eq 0 ] || ! grep -Eq "$lock_error" "$err"; then
      cat "$err" >&2; rm -f "$err"; return $status
    fi
    if [ $SECONDS -ge $deadline ]; then
      cat "$err" >&2; rm -f "$err"
      echo "install-deps: another package manager still holds the apt/dpkg lock after ${lock_wait}s;" \
           "run this again when it has finished." >&2
      return $status
    fi
    if [ $told = 0 ]; then
      holder=$(grep -Eo 'held by process [0-9]+( \([^)]*\))?' "$err" | head -n 1 || true)
      echo "install-deps: another package manager is using apt/dpkg${holder:+ ($holder)};" \
           "waiting for it to finish (up to ${lock_wait}s)..." >&2
      told=1
    fi
    sleep "$retry_pause"
  done
}

apt_get update -qq
apt_get install -y --no-install-recommends "${missing[@]}"
