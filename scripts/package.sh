#!/usr/bin/env bash
# Makes the Debian package build/twofold_<version>_<arch>.deb with CPack: a release build of the
# game without the tests and without the JNI path (no Java VM to depend on), in build/package/.
# Install it with: sudo apt-get install ./build/twofold_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${BUILD_DIR:-$root/build}
tree="$out/package"
"$root/scripts/deps.sh" --package
cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTWOFOLD_TESTS=OFF -DTWOFOLD_BENCH=OFF \
  -DTWOFOLD_JNI=OFF >/dev/null
cmake --build "$tree" -j "${BUILD_JOBS:-$(nproc)}"
(cd "$tree" && cpack --config CPackConfig.cmake -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
ls "$out"/twofold_*.deb
