#!/usr/bin/env python3
"""Serves the browser page on 127.0.0.1 with the two headers the game's threads need.

serve-web.py [--port N] [--dir DIR] [--no-isolation]; port 0 picks a free one. --no-isolation
leaves the two headers out, as a plain static host would (the page's service worker adds them).
Prints "serving http://..." once listening (the browser test reads it).
"""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    isolation = True

    # Cross-origin isolation: without these the browser gives the page no shared memory.
    def end_headers(self):
        if self.isolation:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        pass


Handler.extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                          ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                          ".webmanifest": "application/manifest+json"}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--dir", default="build/web/apps/quorbel")
    parser.add_argument("--no-isolation", action="store_true", help="send no cross-origin isolation headers")
    args = parser.parse_args()
    Handler.isolation = not args.no_isolation
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), functools.partial(Handler, directory=args.dir))
    print(f"serving http://127.0.0.1:{server.server_address[1]}/ from {args.dir}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
