#!/usr/bin/env bash
# The browser build's figures in headless Chromium (bench/web/browser_bench.mjs), after building it:
# the wasm's size gzipped, load time to the first frame, frames per second at 540 x 960.
#   bench/web.sh [--loads N] [--renderers "auto gpu software"]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=${WEB_BUILD_DIR:-$root/build-web}/site
"$root/scripts/deps.sh" --web-test
"$root/scripts/web-build.sh" >/dev/null
(cd "$root/tests/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
for f in wasm js data; do
  echo "twofold.$f: $(stat -c %s "$site/twofold.$f") bytes, $(gzip -9 -c "$site/twofold.$f" | wc -c) gzipped"
done
TWOFOLD_WEB_SITE=$site node "$root/bench/web/browser_bench.mjs" "$@"
