#!/usr/bin/env bash
# Makes the Debian package, has lintian check it (no error or warning), checks what it declares,
# unpacks it into a scratch root and starts the installed game there headless: it must find its
# resources beside the binary, deal the start screen through its console, and draw a picture
# offscreen with the system's typeface.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${BUILD_DIR:-$root/build}
passed=0 failed=0
check() {  # check NAME COMMAND...
  if "${@:2}"; then passed=$((passed + 1)); echo "ok: $1"; else failed=$((failed + 1)); echo "FAILED: $1"; fi
}

bash "$root/scripts/package.sh" >/dev/null || { echo "package: scripts/package.sh failed"; echo "0 passed, 1 failed"; exit 1; }
deb=$(ls -t "$out"/twofold_*.deb | head -n 1)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
depends=$(dpkg-deb -f "$deb" Depends)
game="$scratch/root/usr/games/twofold"

# At lintian's default level: errors and warnings fail, notes for information do not.
check "lintian finds no error or warning" \
  bash -c 'lintian --no-cfg --fail-on error,warning "$1" 2>&1 | grep -v "running with root privileges"
           exit "${PIPESTATUS[0]}"' _ "$deb"
check "the package depends on SDL2 and its companions, RE2 and the typefaces" \
  bash -c 'for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libre2-9 fonts-dejavu-core fonts-quicksand; do
             grep -q "$lib" <<<"$1" || { echo "missing $lib in: $1"; exit 1; }; done' _ "$depends"
check "its sound needs no SDL_mixer" bash -c '! grep -q libsdl2-mixer <<<"$1"' _ "$depends"
check "apt-get could install it here with what it depends on" \
  bash -c 'apt-get install --simulate -qq "$1" >/dev/null' _ "$deb"
check "the binary, the resources, the menu entry, the icon, the man page and the docs are laid out" \
  test -x "$game" -a -d "$scratch/root/usr/share/twofold/resources/Prefabs" \
    -a -f "$scratch/root/usr/share/applications/twofold.desktop" \
    -a -f "$scratch/root/usr/share/icons/hicolor/scalable/apps/twofold.svg" \
    -a -f "$scratch/root/usr/share/man/man6/twofold.6.gz" \
    -a -f "$scratch/root/usr/share/doc/twofold/copyright" -a -f "$scratch/root/usr/share/doc/twofold/changelog.gz"
check "no typeface is copied into the package" \
  bash -c '! dpkg-deb -c "$1" | grep -Ei "\.(ttf|otf|woff2?|pfb)$"' _ "$deb"
check "the man page lists the options of --help" \
  bash -c 'zcat "$1" | grep -q "data.-dir"' _ "$scratch/root/usr/share/man/man6/twofold.6.gz"
# The package is built without the JNI bridge: --help does not offer it, and asking for it says why.
check "--help offers no --sdk java" bash -c '"$1" --help | grep -q -- "--sdk host" && ! "$1" --help | grep -q "host|java"' _ "$game"
check "--sdk java says the build left it out" \
  bash -c '! "$1" --sdk java --headless --console </dev/null 2>"$2/sdk.err" && grep -q "this build left out the JNI bridge" "$2/sdk.err"' \
  _ "$game" "$scratch"
check "the menu entry starts the installed command" grep -qx 'Exec=twofold' "$scratch/root/usr/share/applications/twofold.desktop"

# Started by its name from PATH, from another folder, as the menu would.
answers=$(cd "$scratch" && printf 'tick 6\ndump UIManager/UINotice/BG/btnOk 0\nlog\nquit\n' |
          PATH="$scratch/root/usr/games:$PATH" twofold --headless --console --data-dir "$scratch/data" 2>&1)
check "the installed game deals its start screen" grep -q '"name":"btnOk"' <<<"$answers"
check "it reads the resources installed beside it" grep -q "resources: $scratch/root/usr/share/twofold/resources" <<<"$answers"
check "it saves into its data folder" test -f "$scratch/data/PlayerData.txt"
check "it draws its first screen offscreen with the system's typeface" \
  bash -c '"$1" --screenshot "$2/shot.png" --after 6 --data-dir "$2/shot-data" >/dev/null 2>&1 && test -s "$2/shot.png"' \
  _ "$game" "$scratch"

echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
