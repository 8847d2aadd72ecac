#!/usr/bin/env python3
"""Cuts the bundled fonts down to the characters the game can draw, for the browser build.

font-subset.py --out DIR --assets DIR [--code DIR ...] --font FAMILY SOURCE[#FACE] NAME ...

The characters kept are printable ASCII, Latin-1, the general punctuation block, every character
of every string in the JSON files under --assets (string tables, boards, chapters, credits) and
every non-ASCII character in the game's sources under --code. Each font keeps those of them it
holds. Then every string of every string table (ASSETS/localization/LOCALE/*.json) is checked
against the cut fonts the way the game picks a font for a text: the locale's font first, then
every --font in the order given; a string no single font can draw whole fails the run, naming
the table, the key and the characters. Fonts are rewritten only when their bytes change.
"""
import argparse
import io
import json
import logging
import os
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

# Characters the game may draw that no file names: numbers, player input, the replacement
# character the text drawing substitutes for malformed bytes.
BASE = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100)) | set(range(0x2010, 0x2060)) | {0xFFFD}


def strings(value, path=""):
    """Yields (key path, string) for every string value in a parsed JSON document."""
    if isinstance(value, str):
        yield path, value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield from strings(v, f"{path}.{k}" if path else k)
    elif isinstance(value, list):
        for i, v in enumerate(value):
            yield from strings(v, f"{path}[{i}]")


def read_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise SystemExit(f"font-subset: cannot read {path}: {e}")


def wanted_codepoints(assets, code_dirs):
    cps = set(BASE)
    for path in sorted(Path(assets).rglob("*.json")):
        for _, s in strings(read_json(path)):
            cps.update(ord(c) for c in s)
    for d in code_dirs:
        for path in sorted(Path(d).rglob("*")):
            if path.suffix in (".cpp", ".h") and path.is_file():
                cps.update(ord(c) for c in path.read_text(encoding="utf-8", errors="replace") if ord(c) > 0x7F)
    return {cp for cp in cps if cp >= 0x20}


def cut(source, face, cps):
    """The font's bytes holding only the glyphs of cps it has (and .notdef)."""
    font = TTFont(source, fontNumber=face, lazy=False)
    options = subset.Options()
    options.notdef_outline = True  # a missing glyph still shows as the font's box
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(cps & set(font.getBestCmap())))
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def drawable(data):
    return set(TTFont(io.BytesIO(data)).getBestCmap())


def check_tables(assets, fonts):
    """Error lines for every string-table string no single cut font draws whole."""
    order = [family for family, _ in fonts]
    holds = dict(fonts)
    locales = {}
    locales_file = Path(assets) / "localization" / "locales.json"
    for loc in read_json(locales_file).get("locales", []):
        locales[loc.get("code")] = loc.get("font")
    errors = []
    for table in sorted((Path(assets) / "localization").glob("*/*.json")):
        locale = table.parent.name
        first = locales.get(locale)
        chain = ([first] if first in holds else []) + [f for f in order if f != first]
        for key, s in strings(read_json(table)):
            # The game ignores spaces and control characters when it picks a font.
            need = {ord(c) for c in s if ord(c) > 0x20}
            if any(need <= holds[f] for f in chain):
                continue
            best = min(chain, key=lambda f: len(need - holds[f]))
            lacking = "".join(f"U+{cp:04X} '{chr(cp)}' " for cp in sorted(need - holds[best])).strip()
            errors.append(f"font-subset: {table}: key \"{key}\": no bundled font draws the whole string; "
                          f"{best} lacks {lacking}")
    return errors


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="folder the cut fonts are written to")
    parser.add_argument("--assets", required=True, help="the game's assets folder")
    parser.add_argument("--code", action="append", default=[], help="a folder of the game's sources")
    parser.add_argument("--font", nargs=3, action="append", required=True, metavar=("FAMILY", "SOURCE", "NAME"),
                        help="a family, its font file (FILE#N for face N of a collection) and the cut file's name")
    args = parser.parse_args(argv)
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops are no news

    cps = wanted_codepoints(args.assets, args.code)
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    cut_fonts, holds = [], []
    for family, source, name in args.font:
        path, _, face = source.partition("#")
        try:
            data = cut(path, int(face or 0), cps)
        except (OSError, ValueError, IndexError) as e:
            raise SystemExit(f"font-subset: cannot read the font {source}: {e}")
        cut_fonts.append((out / name, data))
        holds.append((family, drawable(data)))

    errors = check_tables(args.assets, holds)
    if errors:
        print("\n".join(errors), file=sys.stderr)
        return 1
    for path, data in cut_fonts:
        if not path.exists() or path.read_bytes() != data:
            tmp = path.with_suffix(path.suffix + ".tmp")
            tmp.write_bytes(data)
            os.replace(tmp, path)
        print(f"font-subset: {path.name}: {len(data)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
