# package_source makes metaballs-VERSION.tar.gz of exactly the files git tracks, under
# metaballs-VERSION/, though the build folder (build/, as the README has it) lies in the source
# folder: each member owned by root, with the usual modes and the time SOURCE_DATE_EPOCH gives,
# or else the last commit's. The tarball is left unpacked in UNPACKED_DIR, where the README's
# command configures it with no git to help (GIT_CEILING_DIRECTORIES keeps git from finding the
# checkout that holds the build folder).
source "$E2E_LIB"

# An unpacked tarball has no list of its own, whatever checkout it may lie in.
top=$(git -C "$SOURCE_DIR" rev-parse --show-toplevel 2>/dev/null || true)
if [[ -z $top || $(cd "$top" && pwd -P) != $(cd "$SOURCE_DIR" && pwd -P) ]]; then
  echo "not a git checkout: no list of files to make the tarball from" >&2
  exit 77
fi
prefix=metaballs-$VERSION
tarball=$BUILD_DIR/$prefix.tar.gz
rm -rf "$UNPACKED_DIR"

expected=$(mktemp -p "$E2E_SANDBOXES")
# git's list of the files, as the last commit has it: what git ls-files gives, but for changes
# not committed yet.
git -C "$SOURCE_DIR" ls-tree -r --name-only HEAD | sed "s|^|$prefix/|" | LC_ALL=C sort >"$expected"
commit_time=$(git -C "$SOURCE_DIR" log -1 --format=%ct)

# Each case: SOURCE_DATE_EPOCH, or none, and the members' time.
cases=("1700000000 1700000000" "none $commit_time")
for case in "${cases[@]}"; do
  read -r epoch time <<<"$case"
  echo "case: SOURCE_DATE_EPOCH $epoch" >&2
  if [[ $epoch == none ]]; then
    env -u SOURCE_DATE_EPOCH cmake --build "$BUILD_DIR" --target package_source >/dev/null ||
      fail "package_source failed"
  else
    SOURCE_DATE_EPOCH=$epoch cmake --build "$BUILD_DIR" --target package_source >/dev/null ||
      fail "package_source failed"
  fi
  [[ -f $tarball ]] || fail "package_source made no $tarball"
  header=$(od -An -tx1 -j3 -N5 "$tarball" | tr -d ' \n')
  [[ $header == 0000000000 ]] || fail "$tarball keeps a name or a time: $header"

  # One line a member: type and mode, owner, time, name.
  listing=$(tar --numeric-owner --utc --full-time -tvzf "$tarball" |
    awk '{ print $1, $2, $4 "T" $5, $6 }')
  files=$(awk '$1 !~ /^d/ { print $4 }' <<<"$listing" | LC_ALL=C sort)
  diff -u "$expected" - <<<"$files" >&2 || fail "the tarball's files are not git's list"
  outside=$(awk -v p="$prefix/" 'index($4, p) != 1' <<<"$listing")
  [[ -z $outside ]] || fail "members outside $prefix/: $outside"
  stamp=$(date -u -d "@$time" '+%Y-%m-%dT%H:%M:%S')
  odd=$(awk -v stamp="$stamp" '$2 != "0/0" || $3 != stamp ||
    ($1 != "drwxr-xr-x" && $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x")' <<<"$listing")
  [[ -z $odd ]] || fail "members not root's, not at $stamp or of odd modes: $odd"
done

mkdir -p "$UNPACKED_DIR"
tar -xzf "$tarball" -C "$UNPACKED_DIR"
source=$UNPACKED_DIR/$prefix
[[ ! -e $source/.git ]] || fail "the tarball holds .git"
(cd "$source" && GIT_CEILING_DIRECTORIES=$UNPACKED_DIR cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null) ||
  fail "the unpacked source does not configure as the README says"
