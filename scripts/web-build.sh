#!/usr/bin/env bash
# Builds the browser version into build-web/site/ (twofold.html, .js, .wasm, .data): static files
# that any web server can serve. The libraries come from Debian's source packages, built once with
# emscripten into a cache outside the clone ($TWOFOLD_WEB_CACHE, default ~/.cache/twofold-web).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WEB_BUILD_DIR:-$root/build-web}
cache=${TWOFOLD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/twofold-web}
prefix="$cache/prefix"
"$root/scripts/deps.sh" --web
bash "$root/scripts/web-libs.sh" "$cache"
# The game links against the cache's libraries: no library build may replace them meanwhile.
exec 9>>"$cache/lock"
flock -s 9

# emscripten's own tools are node scripts that need Debian's node modules.
export NODE_PATH=/usr/share/nodejs
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTWOFOLD_TESTS=OFF -DTWOFOLD_BENCH=OFF -DTWOFOLD_JNI=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -Dnlohmann_json_DIR="$prefix/share/cmake/nlohmann_json" >/dev/null
cmake --build "$build" -j "${WEB_JOBS:-6}"
echo "web-build: $(cd "$build/site" && ls twofold.html twofold.js twofold.wasm twofold.data | tr '\n' ' ')in $build/site"
