#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need, when missing.
# This is the one list of them.
set -euo pipefail

packages=(
  build-essential cmake git pkg-config
  clang libclang-rt-14-dev
  googletest libgtest-dev libbenchmark-dev
  libsdl2-dev libgl-dev libgl1-mesa-dri libx11-dev libxext-dev libxdamage-dev libxrandr-dev
  libfltk1.3-dev fonts-dejavu-core locales
  xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick openbox
  xserver-xorg-core xserver-xorg-video-dummy icewm icoutils
  xscreensaver xscreensaver-data-extra libxml2-utils dpkg-dev file
  mate-screensaver libglib2.0-bin desktop-file-utils
  g++-mingw-w64-x86-64-posix wine wine64
  lintian man-db wixl msitools
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
