#!/usr/bin/env bash
# Builds everything and passes every test: the unit and end-to-end tests of the release build
# (each end-to-end test starts its own private X server), the same tests of the Windows build
# under Wine, the arm64 build's unit tests and drawing check under an emulator, then the unit
# tests and the fuzzers built with clang under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

bash "$root/tools/install-deps.sh"

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs" -LE e2e
# The end-to-end tests time pointer movement between frames; one at a time keeps them honest
# on a small machine.
ctest --test-dir "$root/build" --output-on-failure -L e2e

# The Windows build, cross-compiled; its tests run the .exe and .scr files under Wine, in a
# prefix of their own that goes afterwards. The unit tests share one Wine session, started
# outside ctest; each end-to-end test starts its own on its own X server.
cmake -S "$root" -B "$root/build-win" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build-win" -j "$jobs"
source "$root/tools/wine-session.sh"
wine_prefix_create
trap wine_prefix_remove EXIT
wine_session_start
# Now and then Wine fails to start a test's program at all, without a word of output; such a
# test gets a second run. A test that fails of its own accord fails both.
ctest --test-dir "$root/build-win" --output-on-failure -j "$jobs" -LE e2e --repeat until-pass:2
wine_session_end
ctest --test-dir "$root/build-win" --output-on-failure -L e2e
wine_prefix_remove
trap - EXIT

# The arm64 build, cross-compiled once: every unit test and the hack's drawing check run under
# the user-mode emulator, and its Debian package takes its dependencies from the arm64
# libraries and recommends the arm64 GL library.
arm64_start=$SECONDS
cmake -S "$root" -B "$root/build-arm64" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
  -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build-arm64" -j "$jobs"
ctest --test-dir "$root/build-arm64" --output-on-failure -j "$jobs" -L unit
ctest --test-dir "$root/build-arm64" --output-on-failure -R '^hack_draw_paths$'
(cd "$root/build-arm64" && cpack -G DEB)
arm64_deb=$(echo "$root"/build-arm64/metaballs_*_arm64.deb)
[[ "$(dpkg-deb -f "$arm64_deb" Architecture)" == arm64 && -n "$(dpkg-deb -f "$arm64_deb" Depends)" &&
  "$(dpkg-deb -f "$arm64_deb" Recommends)" == libgl1 ]] ||
  { echo "$arm64_deb: not an arm64 package with its dependencies and the GL library" >&2; exit 1; }
echo "arm64: built, tested and packaged in $((SECONDS - arm64_start)) s"

CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMETABALLS_GUI=OFF -DMETABALLS_BENCH=OFF -DMETABALLS_SANITIZE=ON -DMETABALLS_FUZZ=ON
cmake --build "$root/build-sanitize" -j "$jobs"
ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs" -L 'unit|fuzz'
