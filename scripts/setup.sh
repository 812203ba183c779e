#!/usr/bin/env bash
# Installs the Debian packages the project builds with, only when one is missing.
# Idempotent: when everything is present it returns at once without touching apt.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev librecast-dev
  openssl ca-certificates python3 python3-matplotlib
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core zlib1g-dev
  libgles-dev libegl-dev libgl1-mesa-dri xvfb
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}" >&2
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
