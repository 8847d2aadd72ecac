#!/usr/bin/env python3
"""Serves the browser page on 127.0.0.1 with the two headers the game's threads need.

serve-web.py [--port N] [--dir DIR] [--no-isolation]; port 0 picks a free one. --no-isolation
leaves the two headers out, as a plain static host would (the page's service worker adds them).
Prints "serving http://..." once listening (the browser test reads it). A file with an
up-to-date FILE.br or FILE.gz beside it (scripts/web-compress.py writes them) is sent that way to
a browser that accepts it.
"""
import argparse
import email.utils
import functools
import http
import http.server
import os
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

    # The build's compressed copies, best first, by their Content-Encoding name.
    ENCODINGS = (("br", ".br"), ("gzip", ".gz"))

    def accepted_encodings(self):
        """The content codings the request accepts (a q of 0 refuses one)."""
        accepted = set()
        for part in self.headers.get("Accept-Encoding", "").split(","):
            name, _, params = part.strip().partition(";")
            q = 1.0
            for p in params.split(";"):
                k, _, v = p.strip().partition("=")
                if k == "q":
                    try:
                        q = float(v)
                    except ValueError:
                        q = 0.0
            if name and q > 0:
                accepted.add(name.strip().lower())
        return accepted

    def send_head(self):
        """A file is sent compressed when the browser accepts a copy the build made, and either way
        with a validator, so a reload costs a 304 for what has not changed."""
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if not self.path.split("?", 1)[0].endswith("/") or not os.path.isfile(index):
                return super().send_head()
            path = index
        if not os.path.isfile(path):
            return super().send_head()
        original = os.stat(path)
        accepted = self.accepted_encodings()
        encoding, served = None, path
        for name, suffix in self.ENCODINGS:
            copy = path + suffix
            if name in accepted and os.path.isfile(copy) and os.stat(copy).st_mtime >= original.st_mtime:
                encoding, served = name, copy
                break
        etag = f'"{original.st_mtime_ns:x}-{original.st_size:x}{"-" + encoding if encoding else ""}"'
        if etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(http.HTTPStatus.NOT_MODIFIED)
            self.send_header("ETag", etag)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        try:
            f = open(served, "rb")
        except OSError:
            self.send_error(http.HTTPStatus.NOT_FOUND, "File not found")
            return None
        self.send_response(http.HTTPStatus.OK)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(original.st_mtime, usegmt=True))
        self.end_headers()
        return f


Handler.extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                          ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                          ".webmanifest": "application/manifest+json"}


class Server(http.server.ThreadingHTTPServer):
    # A page that reloads or goes offline drops its downloads half way: not an error of ours.
    def handle_error(self, request, client_address):
        if isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            return
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--dir", default="build/web/apps/quorbel")
    parser.add_argument("--no-isolation", action="store_true", help="send no cross-origin isolation headers")
    args = parser.parse_args()
    Handler.isolation = not args.no_isolation
    server = Server(("127.0.0.1", args.port), functools.partial(Handler, directory=args.dir))
    print(f"serving http://127.0.0.1:{server.server_address[1]}/ from {args.dir}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
