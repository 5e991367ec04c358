#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need, skipping those already there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libre2-dev libfmt-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev librsvg2-common fonts-dejavu-core fonts-quicksand
  # The JNI bridge (--sdk java): javac, the JNI headers and libjvm.
  openjdk-17-jdk-headless
)
for wanted in "$@"; do
  case "$wanted" in
    # The save-file peer (Mono's BinaryFormatter).
    # And the one-node Slurm cluster of the simulator's cluster test (tests/sim/slurm-cluster.sh).
    --test) packages+=(mono-mcs mono-runtime libmono-system-runtime-serialization4.0-cil
                       slurmctld slurmd slurm-client munge) ;;
    # The fuzzer's compiler and sanitizer runtimes.
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    # The sanitizer scripts' run of the game in a real X window.
    --sanitize) packages+=(xvfb xauth) ;;
    # The browser build (scripts/web-build.sh): emscripten, and what building the libraries from
    # Debian's source packages needs (RE2's Unicode tables, the typefaces packed into the page), and
    # rsvg-convert for the web app's icons.
    --web) packages+=(emscripten binaryen dpkg-dev unicode-data python3-six fonts-dejavu-core fonts-quicksand librsvg2-bin) ;;
    # The browser test: Debian's Chromium, driven by playwright-core from npm.
    --web-test) packages+=(chromium) ; command -v npm >/dev/null || packages+=(npm) ;;
    # The window benchmarks (bench/window.sh, bench/peers.sh): an X server, the watcher of its
    # map and damage notifications (bench/window_events.py), and the peer games with the session
    # bus they expect.
    --bench) packages+=(xvfb python3-xlib dbus gnome-2048 klickety swell-foop) ;;
    # The Debian package (scripts/package.sh): dpkg-shlibdeps finds its library dependencies and
    # dpkg-buildflags gives the hardening flags, help2man makes the man page, lintian checks it.
    --package) packages+=(dpkg-dev help2man lintian) ;;
    *) echo "usage: scripts/deps.sh [--test] [--fuzz] [--sanitize] [--web] [--web-test] [--bench] [--package]" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
