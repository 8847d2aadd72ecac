#!/usr/bin/env python3
"""Writes FILE.gz and FILE.br beside every file of the browser page, for servers to send as they are.

web-compress.py DIR: each page file in DIR (not in its subfolders) whose compressed copies are missing
or older gets them again; copies of files that are gone are removed. gzip at level 9 with no
name or time in the header, Brotli at quality 11, so the same input gives the same bytes.
"""
import gzip
import os
import sys
from pathlib import Path

import brotli

# The page's kinds of files that compress; pictures and sounds are compressed already, and the
# build's own files in the folder are no part of the page.
KINDS = {".html", ".js", ".mjs", ".wasm", ".data", ".json", ".webmanifest", ".css", ".svg", ".ico", ".txt"}


def write(path, data):
    tmp = path.with_name(path.name + ".tmp")
    tmp.write_bytes(data)
    os.replace(tmp, path)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = Path(argv[1])
    if not folder.is_dir():
        print(f"web-compress: {folder} is not a folder", file=sys.stderr)
        return 1
    for copy in list(folder.glob("*.gz")) + list(folder.glob("*.br")):
        if not copy.with_suffix("").exists():
            copy.unlink()
    for path in sorted(folder.iterdir()):
        if not path.is_file() or path.suffix not in KINDS:
            continue
        gz, br = path.with_name(path.name + ".gz"), path.with_name(path.name + ".br")
        mtime = path.stat().st_mtime_ns
        if all(c.exists() and c.stat().st_mtime_ns == mtime for c in (gz, br)):
            continue
        data = path.read_bytes()
        write(gz, gzip.compress(data, compresslevel=9, mtime=0))
        write(br, brotli.compress(data, quality=11))
        # The copies carry their file's time: a server takes an older copy for a stale one.
        for c in (gz, br):
            os.utime(c, ns=(mtime, mtime))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
