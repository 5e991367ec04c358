#!/usr/bin/env bash
# Builds the browser build's libraries from Debian's source packages with emscripten into
# CACHE/prefix (static archives, headers, CMake and pkg-config files). Each library is rebuilt only
# when its source version, its recipe below, emscripten or a library before it has changed. One
# build at a time in a cache: a second one waits for the first and then finds its libraries built.
# Usage: scripts/web-libs.sh CACHE_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=$1
prefix="$cache/prefix"
mkdir -p "$cache"
exec 9>>"$cache/lock"
if ! flock -n 9; then
  echo "web-libs: another build is using $cache; waiting for it"
  flock 9
fi
jobs=${WEB_JOBS:-6}
export NODE_PATH=/usr/share/nodejs
export CFLAGS="-O2" CXXFLAGS="-O2"

# source package:binary package whose version is taken, in build order (each may use those before it).
libraries=(zlib:zlib1g libpng1.6:libpng16-16 freetype:libfreetype6 libsdl2:libsdl2-2.0-0
           libsdl2-image:libsdl2-image-2.0-0 libsdl2-ttf:libsdl2-ttf-2.0-0 re2:libre2-9
           nlohmann-json3:nlohmann-json3-dev)
bash "$root/scripts/web-sources.sh" "$cache" "${libraries[@]}"

cmake_lib() {
  local src=$1
  shift
  emcmake cmake -S "$src" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" "$@" >"$work.log" 2>&1
  cmake --build "$work" -j "$jobs" >>"$work.log" 2>&1
  cmake --install "$work" >>"$work.log" 2>&1
}

build_zlib() {
  # zlib's CMake files build a shared library emscripten cannot make; its own configure script works.
  cp -a "$cache/src/zlib" "$work"
  (cd "$work" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" install) \
    >"$work.log" 2>&1
}
build_libpng1.6() {
  cmake_lib "$cache/src/libpng1.6" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF
}
build_freetype() {
  cmake_lib "$cache/src/freetype" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_libsdl2() {
  cmake_lib "$cache/src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}
build_libsdl2-image() {
  cmake_lib "$cache/src/libsdl2-image" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include"
}
build_libsdl2-ttf() {
  cmake_lib "$cache/src/libsdl2-ttf" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
}
build_re2() {
  # Debian's source leaves out the generated Unicode tables; they are made from unicode-data.
  cp -a "$cache/src/re2" "$work"
  make -C "$work" REBUILD_TABLES=1 re2/perl_groups.cc re2/unicode_casefold.cc re2/unicode_groups.cc \
    >"$work.log" 2>&1
  cmake_lib "$work" -DRE2_BUILD_TESTING=OFF
  # Its CMake install has no pkg-config file, which the game's build looks for; no threads here.
  sed -e "s|@includedir@|$prefix/include|; s|@libdir@|$prefix/lib|; s|-pthread ||g" "$work/re2.pc" \
    >"$prefix/lib/pkgconfig/re2.pc"
}
build_nlohmann-json3() {
  cmake_lib "$cache/src/nlohmann-json3" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

key=$(emcc --version | sed -n 1p)
mkdir -p "$prefix" "$cache/build"
for pair in "${libraries[@]}"; do
  name=${pair%%:*}
  key=$(printf '%s\n%s\n%s\n' "$key" "$(cat "$cache/src/$name.version")" "$(declare -f "build_$name" cmake_lib)" |
        sha256sum | cut -d' ' -f1)
  stamp="$cache/build/$name.done"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; then
    continue
  fi
  work="$cache/build/$name"
  rm -rf "$work" "$stamp"
  echo "web-libs: building $name $(cat "$cache/src/$name.version")"
  started=$SECONDS
  # In a subshell of its own, so that errexit stops the recipe at its first failing step.
  set +e
  (set -e; "build_$name")
  status=$?
  set -e
  if [ $status -ne 0 ]; then
    echo "web-libs: $name failed; see $work.log" >&2
    tail -n 30 "$work.log" >&2 || true
    exit 1
  fi
  echo "$key" >"$stamp"
  echo "web-libs: $name built in $((SECONDS - started)) s"
done
