# The build as a distribution makes it: with BUILD_TESTING off and neither GoogleTest nor Google
# Benchmark to be found, the source (the unpacked tarball, where there is one) builds the two
# programs and nothing else, and installs into a DESTDIR, under umask 0002, with its folders
# 0755, its files 0644 and its programs 0755, and its documents in the CMAKE_INSTALL_DOCDIR asked
# for. The build stays in PLAIN_BUILD_DIR for the package test.
source "$E2E_LIB"

source_dir=$UNPACKED_DIR/metaballs-$VERSION
if [[ -d $source_dir ]]; then
  export GIT_CEILING_DIRECTORIES=$UNPACKED_DIR  # no git for the unpacked tarball
else
  source_dir=$SOURCE_DIR
fi
umask 0002
rm -rf "$PLAIN_BUILD_DIR"
cmake -S "$source_dir" -B "$PLAIN_BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_INSTALL_DOCDIR=share/doc/metaballs-docs >/dev/null || fail "cannot configure without the tests"
cmake --build "$PLAIN_BUILD_DIR" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-4}" >/dev/null ||
  fail "cannot build without the tests"
built=$(find "$PLAIN_BUILD_DIR" -name CMakeFiles -prune -o -type f -perm -u+x -printf '%f\n' |
  LC_ALL=C sort | tr '\n' ' ')
[[ $built == "metaballs metaballs-field " ]] || fail "built other programs than the two: $built"

root=$(mktemp -d -p "$E2E_SANDBOXES")
DESTDIR=$root cmake --install "$PLAIN_BUILD_DIR" >/dev/null || fail "cannot install into DESTDIR"
for document in copyright changelog.gz; do
  [[ -f $root/usr/share/doc/metaballs-docs/$document ]] || fail "$document is not in the doc folder"
done
[[ ! -e $root/usr/share/doc/metaballs ]] || fail "share/doc/metaballs made though not asked for"
odd=$(find "$root" -mindepth 1 -printf '%M %P\n' | awk '
  $2 == "usr/bin/metaballs" || $2 == "usr/libexec/xscreensaver/metaballs-field" {
    if ($1 != "-rwxr-xr-x") print
    next
  }
  ($1 ~ /^d/ && $1 != "drwxr-xr-x") || ($1 !~ /^d/ && $1 != "-rw-r--r--")')
[[ -z $odd ]] || fail "installed with odd modes: $odd"
