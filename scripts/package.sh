#!/usr/bin/env bash
# Makes the Debian package build/twofold_<version>_<arch>.deb with CPack: a release build of the
# game without the tests and without the JNI path (no Java VM to depend on), in build/package/.
# Install it with: sudo apt-get install ./build/twofold_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"  # dpkg-buildflags maps this folder out of the debug paths
out=${BUILD_DIR:-$root/build}
tree="$out/package"
"$root/scripts/deps.sh" --package
# Debian's hardening flags (fortified functions, stack protector, PIE, full RELRO and bind-now).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTWOFOLD_TESTS=OFF -DTWOFOLD_BENCH=OFF \
  -DTWOFOLD_JNI=OFF "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$tree" -j "${BUILD_JOBS:-$(nproc)}"
(cd "$tree" && cpack --config CPackConfig.cmake -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
ls "$out"/twofold_*.deb
