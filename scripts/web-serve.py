#!/usr/bin/env python3
"""Serves the browser build's site on 127.0.0.1 for a browser on this machine.

127.0.0.1 counts as a secure origin, so the service worker and the install work without TLS. Each
answer is revalidated (Cache-Control: no-cache, answered 304 while unchanged), so a new build shows
at the next load and the service worker's first caching reads from the browser's cache.
Usage: scripts/web-serve.py SITE_DIR PORT
"""
import functools
import http.server
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".js": "text/javascript",
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    site, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(SiteHandler, directory=site)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
