#!/usr/bin/env bash
# Installs every Debian package the build, the tests and a run need. Idempotent.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-websockets-dev libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc qt6-image-formats-plugins
  qt6-translations-l10n
  libtesseract-dev libleptonica-dev tesseract-ocr tesseract-ocr-tur tesseract-ocr-eng tesseract-ocr-osd
  libsane-dev sane-utils libssl-dev libcurl4-openssl-dev libsqlite3-dev
  libx11-dev libxtst-dev libxi-dev libatspi2.0-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-ocr-b fonts-urw-base35 fonts-lato
  postgresql odbc-postgresql tdsodbc
  xvfb xdotool at-spi2-core dbus-x11 tango-icon-theme yad zenity openbox x11-xkb-utils
  hyperfine libtiff-tools chromium
  poppler-utils python3-aiosmtpd openssl iso-codes
  libarchive-dev dpkg-dev file
)

SUDO=""
if [ "$(id -u)" != 0 ] && command -v sudo >/dev/null; then SUDO=sudo; fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get install -y --no-install-recommends "${PACKAGES[@]}"; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${PACKAGES[@]}"
fi
