# lintian finds nothing wrong with the Debian package: no error, no warning, and none of the
# notes about binaries built without Debian's hardening.
source "$E2E_LIB"

packages=$(mktemp -d -p "$E2E_SANDBOXES")
cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$packages" >/dev/null 2>&1 ||
  fail "cpack made no package"
package=$(ls "$packages"/*.deb)
# lintian prints one line a finding and ends with 1 on errors, 2 when it could not check.
status=0
report=$(lintian --display-info "$package" 2>/dev/null) || status=$?
((status < 2)) || fail "lintian could not check $package"
echo "$report" >&2
problems=$(grep -E '^(E|W): |hardening' <<<"$report" || true)
[[ -z $problems ]] || fail "lintian: $problems"
