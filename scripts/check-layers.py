#!/usr/bin/env python3
"""Checks that the source folders depend on each other only down the layers.

Layers, top down: apps -> scenes -> game folders (flow, hints, ui, media, save, board, solver)
-> core -> engine. A folder may use any folder of a lower layer; one game folder may use another
only through an edge listed in SIDEWAYS. tools/ may use board/, solver/, core/ and engine/; apps/
may also use tools/. tests/, bench/ and fuzz/ may use anything and are not checked.

Two things are checked:
  - every #include "folder/..." line of the sources (an include without a folder is the file's
    own folder);
  - every target_link_libraries call in the folders' CMakeLists.txt, against the folder where
    each linked quorbel target is defined.
Outside engine/ (and tools/, which wrap their own libraries) no source includes a window, video
or inspector library header (SDL, theora, ogg, ImGui).

Prints one line per violation (file:line, the edge, what made it) and exits 1 if there is any.
Usage: check-layers.py [--root DIR]   (default: the checkout this script is in)
"""

import argparse
import os
import re
import sys

# Layer of each folder; a folder may use folders of a lower number.
LAYERS = {
    "engine": 0,
    "core": 1,
    "board": 2,
    "save": 2,
    "media": 2,
    "flow": 2,
    "hints": 2,
    "ui": 2,
    "solver": 2,
    "scenes": 3,
    "apps": 4,
}
GAME_FOLDERS = {"board", "save", "media", "flow", "hints", "ui", "solver"}

# Allowed edges between game folders: user -> used.
SIDEWAYS = {
    ("flow", "board"),  # chapters hold boards and read them with the board reader
    ("flow", "save"),  # the game manager writes unlocks into the save data
    ("flow", "media"),  # the game manager starts music and the win sound, and loads the string tables
    ("flow", "ui"),  # the game manager opens pages and popups
    ("ui", "media"),  # views play their sounds and show localized texts
    ("ui", "save"),  # the settings page stores its switches, the level select reads the unlocks
    ("hints", "ui"),  # the hint views derive from the view base and open popups through the UI manager
    ("hints", "save"),  # the hint list and the replay board read and write the unlocked hints
    ("hints", "board"),  # the replay board draws the steps of a board's recorded solution
    ("hints", "media"),  # the hint list shows localized toasts and plays the hint sound
    ("solver", "board"),  # the asset bridge turns boards into solver boards and replays wins by the board rules
}

# Folders outside the layers, and what they may use besides themselves.
OTHER_EDGES = {
    "tools": {"board", "solver", "core", "engine"},
}
APPS_ALSO_USE = {"tools"}

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE_RE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SYSTEM_INCLUDE_RE = re.compile(r"^\s*#\s*include\s+<([^>]+)>")
FORBIDDEN_SYSTEM_RE = re.compile(r"^(SDL2?/|SDL[_.]|SDL$|theora/|ogg/|imgui)", re.IGNORECASE)
# Folders where library headers may be included directly.
SYSTEM_HEADER_FOLDERS = {"engine", "tools"}
# Subfolders that may include the headers of one library: the level editor's inspector panel
# builds its widgets with the immediate-mode GUI library (the overlay that runs it is in engine/;
# window headers stay there).
HEADER_EXCEPTIONS = {
    "apps/quorbel-editor": re.compile(r"^imgui", re.IGNORECASE),
}


def checked_folders():
    return list(LAYERS) + list(OTHER_EDGES)


def allowed(user, used):
    """Whether folder `user` may depend on folder `used`."""
    if user == used:
        return True
    if user in OTHER_EDGES:
        return used in OTHER_EDGES[user]
    if used not in LAYERS:
        return user == "apps" and used in APPS_ALSO_USE
    if LAYERS[used] < LAYERS[user]:
        return True
    return (user, used) in SIDEWAYS


def walk(root, folder):
    base = os.path.join(root, folder)
    for dirpath, dirnames, filenames in os.walk(base):
        dirnames.sort()
        for name in sorted(filenames):
            yield os.path.join(dirpath, name)


def read_lines(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read().splitlines()


def check_includes(root, folder, path, problems):
    rel = os.path.relpath(path, root)
    for number, line in enumerate(read_lines(path), 1):
        m = INCLUDE_RE.match(line)
        if m:
            target = m.group(1)
            if "/" not in target:
                continue  # the file's own folder
            used = target.split("/", 1)[0]
            if not allowed(folder, used):
                problems.append(f'{rel}:{number}: {folder} -> {used} is not an allowed edge (#include "{target}")')
            continue
        m = SYSTEM_INCLUDE_RE.match(line)
        if m and folder not in SYSTEM_HEADER_FOLDERS and FORBIDDEN_SYSTEM_RE.match(m.group(1)):
            if any(rel.replace(os.sep, "/").startswith(sub + "/") and allowed_header.match(m.group(1))
                   for sub, allowed_header in HEADER_EXCEPTIONS.items()):
                continue
            problems.append(f"{rel}:{number}: {folder} includes the library header <{m.group(1)}>, which only engine/ may")


def cmake_calls(text, command):
    """Yields (line number, argument words) of each call of a CMake command."""
    for m in re.finditer(r"\b" + command + r"\s*\(([^)]*)\)", text, re.IGNORECASE):
        body = re.sub(r"#[^\n]*", "", m.group(1))
        yield text.count("\n", 0, m.start()) + 1, body.split()


def check_links(root, cmake_files, problems):
    # Where each library or program is defined.
    owner = {}
    texts = {}
    for folder, path in cmake_files:
        text = "\n".join(read_lines(path))
        texts[path] = text
        for command in ("add_library", "add_executable"):
            for _, words in cmake_calls(text, command):
                if words:
                    owner[words[0]] = folder
    for folder, path in cmake_files:
        rel = os.path.relpath(path, root)
        for number, words in cmake_calls(texts[path], "target_link_libraries"):
            if not words:
                continue
            user = owner.get(words[0], folder)
            for item in words[1:]:
                used = owner.get(item)
                if used is not None and not allowed(user, used):
                    problems.append(f"{rel}:{number}: {user} -> {used} is not an allowed edge ({words[0]} links {item})")


def check(root):
    problems = []
    cmake_files = []
    for folder in checked_folders():
        if not os.path.isdir(os.path.join(root, folder)):
            continue
        for path in walk(root, folder):
            if path.endswith(SOURCE_SUFFIXES):
                check_includes(root, folder, path, problems)
            elif os.path.basename(path) == "CMakeLists.txt":
                cmake_files.append((folder, path))
    check_links(root, cmake_files, problems)
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description="Checks that includes and library links point down the layers.")
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args(argv)
    if not os.path.isdir(args.root):
        print(f"check-layers: {args.root}: no such folder", file=sys.stderr)
        return 2
    problems = check(args.root)
    for p in problems:
        print(p)
    if problems:
        print(f"check-layers: {len(problems)} dependencies point up or sideways without an edge in the table", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
