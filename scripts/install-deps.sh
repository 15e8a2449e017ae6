#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building and testing need, only when some are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t wanted < <(grep -v '^\s*#' "$here/debian-packages.txt" | sed '/^\s*$/d')
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

# Another apt may hold the locks for minutes, as the updates at a fresh machine's first boot do:
# apt-get waits for dpkg's lock itself, for up to ten minutes; the package lists' lock, which that
# wait does not cover in every apt, is waited for by trying again for as long while apt says
# another process holds it.
lock_wait=600
apt_get() {
  local deadline=$((SECONDS + lock_wait)) said status told=""
  said=$(mktemp)
  while true; do
    status=0
    $sudo apt-get -o DPkg::Lock::Timeout=$lock_wait "$@" 2>"$said" || status=$?
    if [ $status -eq 0 ] || ! grep -q 'Could not get lock' "$said" || [ $SECONDS -ge $deadline ]; then
      cat "$said" >&2
      rm -f "$said"
      return $status
    fi
    if [ -z "$told" ]; then
      echo "Waiting for another package manager to finish: $(grep -m 1 'Could not get lock' "$said")" >&2
      told=yes
    fi
    sleep 1
  done
}

apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
