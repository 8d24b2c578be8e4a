#!/usr/bin/env bash
# Writes the source tarball: exactly the files of the last commit, under PREFIX/, each with the
# time SOURCE_DATE_EPOCH gives or else the commit's, owned by root, folders and programs 0755,
# other files 0644, compressed without a name or a time, so that one commit always gives the
# same bytes.
#   make-source-tarball.sh SOURCE_DIR OUTPUT PREFIX
set -euo pipefail
source_dir=$(cd "$1" && pwd -P) output=$2 prefix=$3

# The checkout must be the source folder itself, not one that holds an unpacked tarball.
top=$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null || true)
if [[ -z $top || $(cd "$top" && pwd -P) != "$source_dir" ]]; then
  echo "$source_dir is not a git checkout: the source tarball is made from git's list of files" >&2
  exit 1
fi
if [[ -n $(git -C "$source_dir" --no-optional-locks status --porcelain --untracked-files=no) ]]; then
  echo "warning: the source tarball holds the last commit, without the changes not committed" >&2
fi
time=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct)}

staging=$(mktemp -d "$output.XXXXXX")
trap 'rm -rf "$staging"' EXIT
git -C "$source_dir" archive --format=tar --prefix="$prefix/" HEAD | tar -x -C "$staging"
LC_ALL=C tar -C "$staging" -c --sort=name --format=gnu --owner=0 --group=0 --numeric-owner \
  --mtime="@$time" --mode=u+rwX,go=rX "$prefix" | gzip -9 -n >"$staging/tarball"
mv "$staging/tarball" "$output"
