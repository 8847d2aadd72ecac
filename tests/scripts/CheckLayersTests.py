#!/usr/bin/env python3
"""The layer checker on small planted trees: allowed trees pass, each kind of violation fails
naming the file, the line and the edge."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers.py")

# A tree that uses every kind of allowed edge.
CLEAN_TREE = {
    "engine/Engine.h": '#include <SDL.h>\n#include "engine/Input.h"\n',
    "engine/Input.h": "// input\n",
    "core/EventManager.h": '#include "engine/Engine.h"\n',
    "board/GridGraph.h": '#include "core/EventManager.h"\n#include "LocalHelper.h"\n',
    "board/LocalHelper.h": "// helper\n",
    "save/SaveData.h": '#include "core/EventManager.h"\n',
    "flow/Chapter.h": '#include "board/GridGraph.h"\n',
    "scenes/PlayScene.h": '#include "flow/Chapter.h"\n#include "save/SaveData.h"\n#include "solver/Search.h"\n',
    "solver/Search.h": '#include "board/GridGraph.h"\n',
    "solver/Solver.h": '#include "board/GridGraph.h"\n#include "solver/Board.h"\n',
    "solver/Board.h": "// board\n",
    "apps/game/main.cpp": '#include "scenes/PlayScene.h"\n#include "solver/Solver.h"\n',
    # The level editor's panel may use the inspector library's headers, and only those.
    "apps/quorbel-editor/Panel.cpp": "#include <imgui.h>\n#include <imgui_stdlib.h>\n",
    "tests/board/GridGraphTests.cpp": '#include "apps/game/main.cpp"\n#include <SDL.h>\n',
    "engine/CMakeLists.txt": "add_library(quorbel_engine STATIC Engine.cpp)\n",
    "core/CMakeLists.txt": "add_library(quorbel_core STATIC a.cpp)\ntarget_link_libraries(quorbel_core PUBLIC quorbel_engine quorbel_settings)\n",
    "board/CMakeLists.txt": "add_library(quorbel_board STATIC a.cpp)\n",
    "flow/CMakeLists.txt": "add_library(quorbel_flow STATIC a.cpp)\ntarget_link_libraries(quorbel_flow\n  PUBLIC quorbel_board # chapters hold boards\n  quorbel_core)\n",
    "scenes/CMakeLists.txt": "add_library(quorbel_scenes STATIC a.cpp)\n",
    "apps/game/CMakeLists.txt": "add_executable(game main.cpp)\ntarget_link_libraries(game PRIVATE quorbel_scenes quorbel_flow)\n",
}


class CheckLayersTests(unittest.TestCase):
    def run_checker(self, changes):
        with tempfile.TemporaryDirectory() as root:
            for rel, text in {**CLEAN_TREE, **changes}.items():
                path = os.path.join(root, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
            done = subprocess.run([sys.executable, CHECKER, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout

    def test_a_clean_tree_passes(self):
        status, out = self.run_checker({})
        self.assertEqual(out, "")
        self.assertEqual(status, 0)

    def test_each_violation_fails_naming_file_line_and_edge(self):
        cases = [
            # (planted file, its text, expected line of the report)
            ("board/Cell.h", '// cell\n#include "scenes/PlayScene.h"\n',
             'board/Cell.h:2: board -> scenes is not an allowed edge (#include "scenes/PlayScene.h")'),
            ("engine/Time.h", '#include "core/EventManager.h"\n', "engine/Time.h:1: engine -> core"),
            ("save/Slot.h", '#include "flow/Chapter.h"\n', "save/Slot.h:1: save -> flow"),
            ("board/Rules.h", '#include "flow/Chapter.h"\n', "board/Rules.h:1: board -> flow"),
            ("board/Hint.h", '#include "solver/Search.h"\n', "board/Hint.h:1: board -> solver"),
            ("solver/Watch.h", '#include "flow/Chapter.h"\n', "solver/Watch.h:1: solver -> flow"),
            ("tools/gen/Gen.cpp", '#include "scenes/PlayScene.h"\n', "tools/gen/Gen.cpp:1: tools -> scenes"),
            ("core/Pool.h", '#include "tests/board/Helper.h"\n', "core/Pool.h:1: core -> tests"),
            ("scenes/Win.cpp", '#include "apps/game/main.cpp"\n', "scenes/Win.cpp:1: scenes -> apps"),
            ("flow/Splash.cpp", "#include <theora/theoradec.h>\n",
             "flow/Splash.cpp:1: flow includes the library header <theora/theoradec.h>"),
            ("scenes/Editor.cpp", "\n#include <SDL2/SDL.h>\n", "scenes/Editor.cpp:2: scenes includes the library header"),
            ("apps/quorbel-editor/Window.cpp", "#include <SDL.h>\n",
             "apps/quorbel-editor/Window.cpp:1: apps includes the library header <SDL.h>"),
            ("apps/game/Panel.cpp", "#include <imgui.h>\n", "apps/game/Panel.cpp:1: apps includes the library header <imgui.h>"),
            ("core/CMakeLists.txt",
             "add_library(quorbel_core STATIC a.cpp)\ntarget_link_libraries(quorbel_core PUBLIC quorbel_engine)\n"
             "target_link_libraries(quorbel_core\n  PUBLIC quorbel_board)\n",
             "core/CMakeLists.txt:3: core -> board is not an allowed edge (quorbel_core links quorbel_board)"),
        ]
        for rel, text, expected in cases:
            with self.subTest(rel=rel):
                status, out = self.run_checker({rel: text})
                self.assertEqual(status, 1, out)
                self.assertIn(expected, out)
                self.assertEqual(len(out.splitlines()), 1, out)


if __name__ == "__main__":
    unittest.main()
