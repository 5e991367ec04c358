#!/usr/bin/env bash
# Builds the browser version and plays it in Debian's Chromium through Playwright (tests/web), as
# a phone plays it: playwright-core comes from npm and drives /usr/bin/chromium; it downloads no
# browser. About 2.5 minutes, a minute of it the CPU-at-rest measurements.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" --web-test
"$root/scripts/web-build.sh"
cd "$root/tests/web"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
TWOFOLD_WEB_SITE="${WEB_BUILD_DIR:-$root/build-web}/site" TWOFOLD_WEB_SHOTS="${WEB_BUILD_DIR:-$root/build-web}/browser-test" \
  node --test browser.test.mjs
