#!/usr/bin/env bash
# Lighthouse's PWA, performance and best-practices scores of the browser build, on Debian's
# Chromium, against the site served on 127.0.0.1 (scripts/web-serve.py). Informative, for the
# README; not part of scripts/test.sh. Reports go to build-web/lighthouse/.
#   scripts/web-lighthouse.sh [--no-build]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WEB_BUILD_DIR:-$root/build-web}
"$root/scripts/deps.sh" --web-test
[ "${1:-}" = "--no-build" ] || "$root/scripts/web-build.sh" >/dev/null
(cd "$root/tests/web/lighthouse" && npm ci --no-audit --no-fund --loglevel=error)
out="$build/lighthouse"
mkdir -p "$out"
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
port=$(free_port)
python3 "$root/scripts/web-serve.py" "$build/site" "$port" 2>/dev/null &
server=$!
trap 'kill $server' EXIT
sleep 1
# A fresh profile each run (chrome-launcher's); the flags keep Chromium quiet without a network
# (--no-sandbox: Chromium refuses its sandbox to root, as in CI; Playwright passes it too).
CHROME_PATH=$(command -v chromium) "$root/tests/web/lighthouse/node_modules/.bin/lighthouse" \
  "http://127.0.0.1:$port/twofold.html" --quiet --output json --output html --output-path "$out/report" \
  --only-categories=pwa,performance,best-practices --port "$(free_port)" \
  --chrome-flags="--headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking --disable-component-update --disable-sync"
node -e '
  const report = require(process.argv[1]);
  for (const [id, category] of Object.entries(report.categories))
    console.log(`${category.title}: ${Math.round(category.score * 100)}`);
  for (const audit of Object.values(report.audits))
    if (audit.score !== null && audit.score < 1 && audit.scoreDisplayMode !== "informative" && audit.scoreDisplayMode !== "manual")
      console.log(`  below full marks: ${audit.id} (${audit.title})`);
' "$out/report.report.json"
echo "web-lighthouse: reports in $out"
