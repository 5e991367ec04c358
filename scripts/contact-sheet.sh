#!/usr/bin/env bash
# Draws every screen of the layout review (tests/app/screens) and puts them side by side in
# build/review/contact-sheet.png, alphabetical by script name, six to a row.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
[ -x "$build/twofold" ] && [ -x "$build/twofold_contact_sheet" ] || bash "$root/scripts/build.sh"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
python3 "$root/tests/app/review_e2e.py" "$build/twofold" "$root/tests/app/screens" "$build/review" || true
shots=()
for script in "$root"/tests/app/screens/*.txt; do shots+=("$build/review/$(basename "$script" .txt).png"); done
"$build/twofold_contact_sheet" "$build/review/contact-sheet.png" "${shots[@]}"
echo "$build/review/contact-sheet.png"
