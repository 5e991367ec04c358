#!/usr/bin/env bash
# Builds the browser version and serves it on 127.0.0.1 (port $PORT, default 8080) until Ctrl-C:
# the web app installs and plays offline from there (scripts/web-serve.py).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=${PORT:-8080}
"$root/scripts/web-build.sh"
echo "Twofold in the browser: http://127.0.0.1:$port/twofold.html"
exec python3 "$root/scripts/web-serve.py" "${WEB_BUILD_DIR:-$root/build-web}/site" "$port"
