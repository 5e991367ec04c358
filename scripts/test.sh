#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite through CTest, then the Debian
# package's install test and the browser build's test in Chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" --test
"$root/scripts/build.sh"
cd "${BUILD_DIR:-$root/build}"
ctest --output-on-failure -j "$(nproc)" --timeout 600
"$root/tests/package/package_test.sh"
"$root/scripts/web-test.sh"
