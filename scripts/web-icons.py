#!/usr/bin/env python3
"""Draws the browser page's icons from the game's piece art: the piece on the page's dark background.

web-icons.py --out DIR: writes DIR/icon.svg (the favicon), DIR/icon-192.png, DIR/icon-512.png and
DIR/maskable-512.png (the piece well inside the circle a launcher may cut out), with rsvg-convert.
"""
import argparse
import pathlib
import re
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
BACKGROUND = "#1d2233"  # the page's and the loading screen's background


def art(name):
    """The drawing inside an SVG file of assets/sprites/cells, for nesting in another picture."""
    path = ROOT / "assets/sprites/cells" / name
    text = path.read_text(encoding="utf-8")
    m = re.search(r"<svg\b[^>]*>(.*)</svg>", text, re.S)
    if not m:
        sys.exit(f"web-icons: {path}: no <svg> element")
    return re.sub(r"<!--.*?-->", "", m.group(1), flags=re.S).strip()


def icon(inner, size, corner):
    """A 512-unit square of the background, rounded by corner, with inner drawn size units wide in its middle."""
    at = (512 - size) / 2
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">\n'
            f'  <rect width="512" height="512" rx="{corner}" fill="{BACKGROUND}"/>\n'
            f'  <svg x="{at}" y="{at}" width="{size}" height="{size}" viewBox="0 0 256 256">{inner}</svg>\n'
            f'</svg>\n')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    rsvg = shutil.which("rsvg-convert")
    if not rsvg:
        sys.exit("web-icons: rsvg-convert is missing (Debian package librsvg2-bin; scripts/install-deps.sh installs it)")
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    # The board square with its piece, nearly filling a rounded icon.
    (out / "icon.svg").write_text(icon(art("piece.svg"), 448, 96), encoding="utf-8")
    # Full bleed: launchers cut a shape out of the middle 80 %, so the piece alone spans about 60 %.
    (out / "maskable.svg").write_text(icon(art("piece_only.svg"), 440, 0), encoding="utf-8")
    for svg, png, px in (("icon.svg", "icon-192.png", 192), ("icon.svg", "icon-512.png", 512),
                         ("maskable.svg", "maskable-512.png", 512)):
        subprocess.run([rsvg, "-w", str(px), "-h", str(px), "-o", str(out / png), str(out / svg)], check=True)
    (out / "maskable.svg").unlink()
    return 0


if __name__ == "__main__":
    sys.exit(main())
