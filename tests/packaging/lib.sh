# Helpers for the packaging tests, sourced after tests/e2e/lib.sh.

# debian_package BUILD_DIR: makes the Debian package of BUILD_DIR in a sandbox of its own and
# prints its path.
debian_package() {
  local packages
  packages=$(mktemp -d -p "$E2E_SANDBOXES")
  cpack -G DEB --config "$1/CPackConfig.cmake" -B "$packages" >/dev/null 2>&1 ||
    fail "cpack made no package of $1"
  echo "$packages"/*.deb
}
