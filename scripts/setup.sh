#!/bin/sh
# Installs the Debian packages that building and testing Tarnwick need
# (clang, its sanitizer and libFuzzer runtime libclang-rt-14-dev and llvm's
# symbolizer for the sanitized suite and the fuzz targets).
# Only missing packages are installed, so a second run takes a moment.
set -eu

PACKAGES="
  build-essential cmake pkg-config
  qt6-base-dev libqt6opengl6-dev
  qt6-qpa-plugins fonts-dejavu-core
  libmupdf-dev libmujs-dev libgumbo-dev libopenjp2-7-dev libjbig2dec0-dev
  libjpeg-dev libharfbuzz-dev libfreetype-dev
  libicu-dev libssl-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  zip
  clang libclang-rt-14-dev llvm
"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
