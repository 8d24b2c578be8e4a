# lintian finds nothing wrong with the Debian package, the one named or else BUILD_DIR's: no
# error, no warning, and none of the notes about binaries built without Debian's hardening.
#   lintian.sh [PACKAGE]
source "$E2E_LIB"
source "$(dirname "$0")/lib.sh"

package=${1:-$(debian_package "$BUILD_DIR")}
# lintian prints one line a finding and ends with 1 on errors, 2 when it could not check.
status=0
report=$(lintian --display-info "$package" 2>/dev/null) || status=$?
((status < 2)) || fail "lintian could not check $package"
echo "$report" >&2
problems=$(grep -E '^(E|W): |hardening' <<<"$report" || true)
[[ -z $problems ]] || fail "lintian: $problems"
