#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need, when missing.
# This is the one list of them.
set -euo pipefail

packages=(
  build-essential cmake git pkg-config
  clang libclang-rt-14-dev
  googletest libgtest-dev libbenchmark-dev
  libsdl2-dev libgl-dev libgl1-mesa-dri libx11-dev libxext-dev libxdamage-dev libxrandr-dev
  libxres-dev libxi-dev libx11-xcb-dev libxcb-randr0-dev libxtst-dev
  libfltk1.3-dev fonts-dejavu-core locales
  xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick openbox wmctrl
  xserver-xorg-core xserver-xorg-video-dummy icewm icoutils
  xscreensaver xscreensaver-data-extra libxml2-utils dpkg-dev file
  mate-screensaver libglib2.0-bin desktop-file-utils
  g++-mingw-w64-x86-64-posix wine wine64
  lintian man-db wixl msitools faketime
  inotify-tools xinput picom
)

# installed PACKAGE: whether it is installed, for this machine's architecture (or for all) unless
# its name says which one, as apt-get reads the name; the arm64 copies do not count for it.
native=$(dpkg --print-architecture)
installed() {
  local architecture=$native
  [[ "$1" != *:* ]] || architecture=${1#*:}
  dpkg-query -W -f='${db:Status-Abbrev}${Architecture}\n' "$1" 2>/dev/null |
    grep -Eq "^ii +($architecture|all)\$"
}

# install_missing [APT_OPTION...] -- PACKAGE...: installs those of the packages that are missing.
install_missing() {
  local options=() missing=() package
  while [[ $1 != -- ]]; do
    options+=("$1")
    shift
  done
  shift
  for package in "$@"; do
    installed "$package" || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${options[@]}" \
    "${missing[@]}" >/dev/null
}

install_missing -- "${packages[@]}"

# The arm64 build: Debian's cross compiler, the user-mode emulator that runs its tests (and its
# benchmarks, where asked for), and the arm64 development packages beside the host's, through
# the multiarch mechanism. Installing them may bring the host's copies of shared libraries to the same version, never takes one
# away: apt stops instead of removing a package.
arm64_packages=(
  g++-aarch64-linux-gnu qemu-user-static
  libsdl2-dev:arm64 libfltk1.3-dev:arm64 libx11-dev:arm64 libxext-dev:arm64 libxrandr-dev:arm64
  libgl-dev:arm64 libbenchmark-dev:arm64 libxi-dev:arm64 libx11-xcb-dev:arm64
  libxcb-randr0-dev:arm64
)
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  dpkg --add-architecture arm64
fi
install_missing --no-remove -- "${arm64_packages[@]}"
