# The Debian package is the same, byte for byte, whether made from the build with the tests
# (BUILD_DIR) or from the one without them in another folder (PLAIN_BUILD_DIR), under umask
# 0002, in another time zone and locale, with one SOURCE_DATE_EPOCH. lintian finds nothing
# wrong with the second either, and it recommends the GL library that the programs load.
source "$E2E_LIB"
source "$(dirname "$0")/lib.sh"

export SOURCE_DATE_EPOCH=1700000000
# The package keeps its documents where Debian has them.
(umask 0002 && cmake -U CMAKE_INSTALL_DOCDIR "$PLAIN_BUILD_DIR" >/dev/null) ||
  fail "cannot configure $PLAIN_BUILD_DIR again"
first=$(umask 0022 && export LC_ALL=C TZ=UTC && debian_package "$BUILD_DIR")
second=$(umask 0002 && export LC_ALL=C.UTF-8 TZ=XYZ-5:45 && debian_package "$PLAIN_BUILD_DIR")
if ! cmp "$first" "$second"; then
  diff -u <(ar tv "$first"; dpkg-deb -I "$first"; dpkg-deb -c "$first") \
    <(ar tv "$second"; dpkg-deb -I "$second"; dpkg-deb -c "$second") >&2 || true
  fail "the two packages differ"
fi
recommends=$(dpkg-deb -f "$second" Recommends)
[[ $recommends == libgl1 ]] || fail "the package recommends '$recommends', not libgl1"
bash "$(dirname "$0")/lintian.sh" "$second"
