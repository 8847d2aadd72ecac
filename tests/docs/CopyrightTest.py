#!/usr/bin/env python3
"""docs/COPYRIGHT accounts for every file that is not our code.

Checks that the file is in the machine-readable copyright format (a header paragraph with
Format:, Files paragraphs with Copyright and License, every licence named has its text), that
every font the browser build packs (cmake/Web.cmake) and every source file the build compiles
from outside the source tree (compile_commands.json) is matched by a Files paragraph, and that
no file in the tree carries a copyright notice of someone else without a paragraph of its own.

usage: CopyrightTest.py SOURCE_DIR BUILD_DIR
"""
import fnmatch
import json
import os
import re
import subprocess
import sys

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def paragraphs(text):
    """The paragraphs as lists of (field, value) with continuation lines joined."""
    result = []
    for block in re.split(r"\n\s*\n", text.strip("\n")):
        fields = []
        for number, line in enumerate(block.split("\n"), 1):
            if line.startswith((" ", "\t")):
                if not fields:
                    raise ValueError(f"a continuation line opens a paragraph: {line!r}")
                fields[-1] = (fields[-1][0], fields[-1][1] + "\n" + line)
            elif ":" in line:
                name, value = line.split(":", 1)
                fields.append((name, value.strip()))
            else:
                raise ValueError(f"not a field or a continuation: {line!r}")
        result.append(fields)
    return result


def licence_names(expression):
    """The short names in a licence expression such as "Apache-2.0 or GPL-3+ with Font exception"."""
    return [name.strip() for name in re.split(r"\s+(?:or|and)\s+", expression) if name.strip()]


def check(source_dir, build_dir):
    problems = []
    path = os.path.join(source_dir, "docs", "COPYRIGHT")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    try:
        paras = paragraphs(text)
    except ValueError as e:
        return [f"{path}: {e}"]
    header = dict(paras[0])
    if header.get("Format") != FORMAT:
        problems.append(f"{path}: the first paragraph's Format is {header.get('Format')!r}, not {FORMAT}")
    patterns = []  # (pattern, paragraph number)
    used, defined = set(), set()
    for number, para in enumerate(paras[1:], 2):
        fields = dict(para)
        if "Files" in fields:
            for field in ("Copyright", "License"):
                if not fields.get(field, "").strip():
                    problems.append(f"{path}: paragraph {number} (Files: {fields['Files'].split()[0]}) has no {field}")
            patterns += [(p, number) for p in fields["Files"].split()]
            first, _, body = fields.get("License", "").partition("\n")
            if body.strip():
                defined.add(first.strip())
            else:
                used.update(licence_names(first))
        elif "License" in fields:
            first, _, body = fields["License"].partition("\n")
            if not body.strip():
                problems.append(f"{path}: paragraph {number} (License: {first}) has no licence text")
            defined.add(first.strip())
        else:
            problems.append(f"{path}: paragraph {number} is neither a Files nor a License paragraph")
    for name in sorted(used - defined):
        problems.append(f"{path}: the licence {name!r} is named but its text is in no License paragraph")

    def listed(name):
        """True when a Files pattern matches the path, or its file name for files from outside."""
        return any(fnmatch.fnmatchcase(name, p) or fnmatch.fnmatchcase(os.path.basename(name), p)
                   for p, _ in patterns if p != "*")

    web = os.path.join(source_dir, "cmake", "Web.cmake")
    with open(web, encoding="utf-8") as f:
        # QUORBEL_WEB_FONTS lists family, source and packed name, three strings a font.
        block = re.search(r"set\(QUORBEL_WEB_FONTS\s(.*?)\)", f.read(), re.S)
        fonts = ["fonts/" + name for name in re.findall(r'"[^"]+"\s+"[^"]+"\s+"([^"]+)"', block.group(1))] if block else []
    if not fonts:
        problems.append(f"{web}: no packed fonts found (the pattern of the font list changed?)")
    for font in fonts:
        if not listed(font):
            problems.append(f"{path}: the browser build packs {font} (cmake/Web.cmake), which no Files paragraph lists")

    commands = os.path.join(build_dir, "compile_commands.json")
    with open(commands, encoding="utf-8") as f:
        entries = json.load(f)
    roots = [os.path.realpath(source_dir) + os.sep, os.path.realpath(build_dir) + os.sep]
    outside = sorted({os.path.realpath(os.path.join(e["directory"], e["file"])) for e in entries
                      if not any(os.path.realpath(os.path.join(e["directory"], e["file"])).startswith(r) for r in roots)})
    for source in outside:
        if not listed(source):
            problems.append(f"{path}: the build compiles {source} from outside the tree, which no Files paragraph lists")

    tracked = subprocess.run(["git", "-C", source_dir, "ls-files", "-z"], capture_output=True, check=True).stdout
    for name in tracked.decode().split("\0"):
        if not name or name in ("LICENSE", "docs/COPYRIGHT"):
            continue
        try:
            with open(os.path.join(source_dir, name), encoding="utf-8", errors="replace") as f:
                head = f.read(4000)
        except OSError:
            continue
        for line in head.splitlines():
            if re.search(r"Copyright\s+(\(c\)|©|\d{4})", line) and "Quorbel developers" not in line and not listed(name):
                problems.append(f"{name}: a copyright notice of someone else ({line.strip()}), and no Files paragraph lists it")
                break
    return problems


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    problems = check(sys.argv[1], sys.argv[2])
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
