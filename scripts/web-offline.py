#!/usr/bin/env python3
"""Writes the browser page's service worker: web/sw.js with the build's version and file list.

web-offline.py --dir DIR --template web/sw.js FILE...: FILEs are the page's files, relative to
DIR. The version is a hash of their names and contents (and of the template), so any change to
the build makes a new version and the browser installs it; an unchanged build keeps its version.
"""
import argparse
import hashlib
import json
import pathlib
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", required=True)
    parser.add_argument("--template", required=True)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    page = pathlib.Path(args.dir)
    template = pathlib.Path(args.template).read_text(encoding="utf-8")
    digest = hashlib.sha256(template.encode("utf-8"))
    for name in sorted(set(args.files)):
        path = page / name
        if not path.is_file():
            sys.exit(f"web-offline: {path}: no such file among the page's files")
        digest.update(name.encode("utf-8") + b"\0" + path.read_bytes() + b"\0")
    version = digest.hexdigest()[:16]
    size = sum((page / name).stat().st_size for name in set(args.files))
    for placeholder in ('"@QUORBEL_VERSION@"', '["@QUORBEL_FILES@"]', '"@QUORBEL_BYTES@"'):
        if placeholder not in template:
            sys.exit(f"web-offline: {args.template}: the placeholder {placeholder} is missing")
    text = template.replace('"@QUORBEL_VERSION@"', json.dumps(version)).replace(
        '["@QUORBEL_FILES@"]', json.dumps(sorted(set(args.files)))).replace('"@QUORBEL_BYTES@"', str(size))
    out = page / "sw.js"
    if not out.is_file() or out.read_text(encoding="utf-8") != text:
        out.write_text(text, encoding="utf-8")
    print(f"web-offline: version {version}, {len(set(args.files))} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
