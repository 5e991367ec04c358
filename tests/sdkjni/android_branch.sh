#!/usr/bin/env bash
# The phone build's CMake branch (if(ANDROID)) configures, here with the desktop's compilers since
# no NDK is at hand: libtwofold.so is a shared library of the bridge alone and the game, and no
# desktop stand-in (the C++ one, the Java one's steering, the app that drives them) is in it. The
# phone's own sources compile against the game's headers (SDL's Android calls declared for them).
# usage: android_branch.sh REPOSITORY CXX INCLUDE_DIR... (the JNI bridge's, with jni.h)
set -uo pipefail
root=$1 cxx=$2
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake -S "$root" -B "$scratch" -G Ninja -DANDROID=ON >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log"; echo "FAILED: the Android branch does not configure"; exit 1; }
failed=0
check() { if ! "${@:2}"; then echo "FAILED: $1"; failed=1; fi; }
rules=$(ninja -C "$scratch" -t targets all 2>/dev/null)
check "libtwofold.so is built" grep -q '^libtwofold.so:' <<<"$rules"
check "it holds the JNI bridge" grep -q 'libtwofold_sdkjni.a' <<<"$rules"
for left_out in twofold_sdkhost twofold_sdkjni_desktop twofold_app twofold_sim twofold_java; do
  check "$left_out is left out" bash -c '! grep -q "$1" <<<"$2"' _ "$left_out" "$rules"
done
printf 'extern "C" const char* SDL_AndroidGetInternalStoragePath(void);\n' >"$scratch/android.h"
for source in "$root"/android/native/*.cpp; do
  check "$(basename "$source") compiles" "$cxx" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -include "$scratch/android.h" \
    -DTWOFOLD_VERSION='"0"' -I"$root/src" -I"$root/android/native" $(pkg-config --cflags sdl2 SDL2_image SDL2_ttf) \
    "${@/#/-I}" "$source"
done
check "the assets list the typeface" grep -qx 'Fonts/DejaVuSans.ttf' "$scratch/assets/resources.list"
[ "$failed" -eq 0 ] && echo "the Android branch configures without the stand-ins"
exit "$failed"
