#!/usr/bin/env python3
"""The browser build's font cut: the shipped string tables all survive it, and a character the
cut fonts cannot draw stops it, naming the table and the key. The game's own fallback fonts
(assets/fonts, cut the same way) draw every string too."""

import importlib.util
import io
import json
import os
import subprocess
import sys
import tempfile
import unittest

from fontTools.ttLib import TTFont

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCRIPT = os.path.join(ROOT, "scripts", "font-subset.py")
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
WQY = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
FONTS = ["--font", "DejaVu Sans", DEJAVU, "DejaVuSans.ttf",
         "--font", "WenQuanYi Micro Hei", WQY + "#0", "wqy-microhei.ttf"]
LOCALES = {"locales": [{"code": "en", "name": "English", "font": "DejaVu Sans"},
                       {"code": "zh-Hans", "name": "简体中文", "font": "WenQuanYi Micro Hei"}]}


def cut(assets, out, code=()):
    args = [sys.executable, SCRIPT, "--out", out, "--assets", assets] + FONTS
    for d in code:
        args += ["--code", d]
    return subprocess.run(args, capture_output=True, text=True)


def cmap(path):
    return set(TTFont(path).getBestCmap())


def plant(root, files):
    for rel, content in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(content if isinstance(content, str) else json.dumps(content, ensure_ascii=False))


class FontSubsetTests(unittest.TestCase):
    def test_the_bundled_fallback_fonts_draw_every_string_of_every_table(self):
        found = importlib.util.spec_from_file_location("font_subset", SCRIPT)
        script = importlib.util.module_from_spec(found)
        found.loader.exec_module(script)
        fallback = os.path.join(ROOT, "assets", "fonts")
        fonts = [(family, cmap(os.path.join(fallback, name)))
                 for family, name in (("DejaVu Sans", "DejaVuSans.ttf"), ("WenQuanYi Micro Hei", "wqy-microhei.ttf"))]
        errors = script.check_tables(os.path.join(ROOT, "assets"), fonts)
        self.assertEqual(errors, [], "cut the fallback fonts again: scripts/font-fallback.sh")

    def test_every_string_table_character_is_in_a_cut_font_that_draws_its_whole_string(self):
        with tempfile.TemporaryDirectory() as out:
            code = [os.path.join(ROOT, d) for d in ("scenes", "ui", "engine")]
            r = cut(os.path.join(ROOT, "assets"), out, code)
            self.assertEqual(r.returncode, 0, r.stderr)
            fonts = {"DejaVu Sans": cmap(os.path.join(out, "DejaVuSans.ttf")),
                     "WenQuanYi Micro Hei": cmap(os.path.join(out, "wqy-microhei.ttf"))}
            self.assertLess(os.path.getsize(os.path.join(out, "wqy-microhei.ttf")), os.path.getsize(WQY) // 10)
            tables = os.path.join(ROOT, "assets", "localization")
            checked = 0
            for locale in sorted(os.listdir(tables)):
                folder = os.path.join(tables, locale)
                if not os.path.isdir(folder):
                    continue
                for name in sorted(os.listdir(folder)):
                    with open(os.path.join(folder, name), encoding="utf-8") as f:
                        table = json.load(f)
                    for key, text in table.items():
                        need = {ord(c) for c in text if ord(c) > 0x20}
                        self.assertTrue(any(need <= held for held in fonts.values()),
                                        f"{locale}/{name}: {key}: {text!r}")
                        checked += 1
            self.assertGreater(checked, 100)
            # Digits and punctuation numbers and player input use; the code's own characters.
            for held in fonts.values():
                self.assertLessEqual({ord(c) for c in "0123456789:/%+-…"}, held)
            self.assertIn(ord("·"), fonts["DejaVu Sans"])

    def test_a_string_no_cut_font_draws_whole_stops_the_cut_naming_table_and_key(self):
        cases = [
            # A character neither font has.
            ("zh-Hans", "hint_title", "提示\U00020000", "U+20000"),
            # Each character is in one font, but no font has both: the game would draw a box.
            ("zh-Hans", "level_name", "中ɞ", "U+025E"),
            ("en", "greeting", "Hello \U00020000", "U+20000"),
        ]
        for locale, key, text, named in cases:
            with self.subTest(key=key), tempfile.TemporaryDirectory() as root:
                assets, out = os.path.join(root, "assets"), os.path.join(root, "out")
                plant(assets, {"localization/locales.json": LOCALES,
                               f"localization/{locale}/SystemTx.json": {"ok": "Fine 好", key: text}})
                r = cut(assets, out)
                self.assertEqual(r.returncode, 1, r.stdout)
                lines = r.stderr.strip().splitlines()
                self.assertEqual(len(lines), 1, r.stderr)
                self.assertIn(os.path.join("localization", locale, "SystemTx.json"), lines[0])
                self.assertIn(f'key "{key}"', lines[0])
                self.assertIn(named, lines[0])
                self.assertFalse(os.path.exists(os.path.join(out, "wqy-microhei.ttf")))

    def test_characters_of_boards_and_code_are_kept_and_others_dropped(self):
        with tempfile.TemporaryDirectory() as root:
            assets, code, out = (os.path.join(root, d) for d in ("assets", "code", "out"))
            plant(assets, {"localization/locales.json": LOCALES,
                           "localization/en/SystemTx.json": {"title": "Play"},
                           "boards/c1/level01.json": {"name": "湖"}})
            plant(code, {"ui/View.cpp": 'const char* kStar = "★";\n'})
            r = cut(assets, out, [code])
            self.assertEqual(r.returncode, 0, r.stderr)
            wqy = cmap(os.path.join(out, "wqy-microhei.ttf"))
            self.assertIn(ord("湖"), wqy)
            self.assertNotIn(ord("海"), wqy)
            self.assertIn(ord("★"), cmap(os.path.join(out, "DejaVuSans.ttf")))

    def test_a_broken_table_is_named(self):
        with tempfile.TemporaryDirectory() as root:
            assets = os.path.join(root, "assets")
            plant(assets, {"localization/locales.json": LOCALES, "localization/en/SystemTx.json": '{"a": '})
            r = cut(assets, os.path.join(root, "out"))
            self.assertNotEqual(r.returncode, 0)
            self.assertIn(os.path.join("localization", "en", "SystemTx.json"), r.stderr)


if __name__ == "__main__":
    unittest.main()
