#!/usr/bin/env bash
# Installs, on a Debian 12 machine, every package the build, the tests and the program need.
# Only what is missing is installed; nothing is downloaded outside Debian's archive.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  lld
  qt6-base-dev libgl-dev
  qt6-translations-l10n
  libgtest-dev libgmock-dev
  binutils-h8300-hms srecord stm32flash
  xvfb xauth zip unzip libzip-dev
  fonts-dejavu-core
  locales
  poppler-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The number tests run under locales that write a decimal comma; generate those not there yet.
LOCALES=(it_IT.UTF-8 de_DE.UTF-8 pl_PL.UTF-8)
known=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | tr -d -- '-')
ungenerated=()
for l in "${LOCALES[@]}"; do
  norm=$(echo "$l" | tr '[:upper:]' '[:lower:]' | tr -d -- '-')
  if ! grep -qx "$norm" <<<"$known"; then ungenerated+=("$l"); fi
done

if [ ${#ungenerated[@]} -gt 0 ]; then
  echo "Generating locales: ${ungenerated[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  for l in "${ungenerated[@]}"; do
    # Uncomment the locale's line, or add it when the list does not have it.
    if grep -qE "^#? *${l//./\\.} UTF-8" /etc/locale.gen; then
      $SUDO sed -i -E "s/^# *(${l//./\\.} UTF-8)/\\1/" /etc/locale.gen
    else
      echo "$l UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
  done
  $SUDO locale-gen
fi
