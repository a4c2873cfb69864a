#!/usr/bin/env bash
# Installs the Debian packages that are missing: the ones named as arguments, or else all
# those of scripts/debian-packages.txt. As root it runs apt-get, waiting while another
# package manager holds apt's lock; otherwise it prints the command to run and fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -gt 0 ]; then
  wanted=("$@")
else
  mapfile -t wanted < <(grep -v '^\s*#' "$here/debian-packages.txt" | awk 'NF {print $1}')
fi
missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

# apt-get, waiting while another package manager holds apt's or dpkg's lock (a freshly
# booted machine often installs its own updates): it says so and tries again every few
# seconds, for at most FINNISH_APT_LOCK_WAIT seconds (default 600). apt's own
# DPkg::Lock::Timeout covers dpkg's lock alone, not the lock of the package lists.
apt_get() {
  local limit=${FINNISH_APT_LOCK_WAIT:-600} waited=0 rc errors holder
  errors=$(mktemp)
  while :; do
    rc=0
    apt-get "$@" 2>"$errors" || rc=$?
    if [ "$rc" -eq 0 ] || ! grep -qE 'Could not get lock|Unable to lock|Unable to acquire the dpkg frontend lock' "$errors"; then
      cat "$errors" >&2
      rm -f "$errors"
      return "$rc"
    fi
    if [ "$waited" -eq 0 ]; then
      holder=$(grep -oE 'held by process [0-9]+( \([^)]*\))?' "$errors" | head -n 1 || true)
      echo "install-deps: another package manager holds apt's lock${holder:+ (${holder})};" \
           "waiting for it, at most $limit s" >&2
    fi
    if [ "$waited" -ge "$limit" ]; then
      cat "$errors" >&2
      rm -f "$errors"
      echo "install-deps: apt's lock is still held after $waited s; giving up" >&2
      return "$rc"
    fi
    sleep 5
    waited=$((waited + 5))
  done
}

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
