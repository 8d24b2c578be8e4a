# The installer of a later version for the upgrade test: a copy of the source tree whose one
# version is VERSION, built in FOLDER with the toolchain file TOOLCHAIN, only as far as the
# installer needs. Usage: newer_installer.sh SOURCE VERSION FOLDER TOOLCHAIN
set -euo pipefail
source_dir=$1 version=$2 folder=$3 toolchain=$4

rm -rf "$folder"
mkdir -p "$folder/source"
# The files git knows, as a clone has them, with those not yet committed.
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
  (cd "$source_dir" && xargs -0 cp --parents -t "$folder/source")
sed -i "s/^project(metaballs VERSION [0-9.]*/project(metaballs VERSION $version/" \
  "$folder/source/CMakeLists.txt"
grep -q "^project(metaballs VERSION $version " "$folder/source/CMakeLists.txt" ||
  { echo "no version to change in CMakeLists.txt" >&2; exit 1; }
cmake -S "$folder/source" -B "$folder/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DMETABALLS_BENCH=OFF >/dev/null
cmake --build "$folder/build" --target installer --parallel 3 >/dev/null
