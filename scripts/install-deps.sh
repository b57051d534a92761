#!/usr/bin/env bash
# Installs the Debian 12 packages Korvel needs that are not installed yet.
# Usage: scripts/install-deps.sh [--test]   (--test adds the tools the tests use)
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql qt6-serialport-dev qt6-l10n-tools
  libsodium-dev libsqlite3-dev libzint-dev libpq-dev
  fonts-thai-tlwg fonts-lao fonts-noto-core
)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(xvfb xauth xdotool poppler-utils socat imagemagick zbar-tools postgresql)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
