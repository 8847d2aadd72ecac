// Scripted editing for end-to-end checks: the game's script commands (tap, press, release,
// key, wait, screenshot, quit) plus the editor's own, one a line:
//   open <file or key>       new <rows> <columns>      select <X> <Y>
//   button <label>           the inspector's buttons by label or operation, and Undo, Solve, Play
//   set <field> <value>      ID Row Column UnitLength Gap Scale; of the selected cell Status
//                            (Empty Busy Obstacle Hide), Health, Tip (Tag Normal), Dye (Default Plan1..Plan4)
//   solve                    solves and waits for the answer
//   save [file]              saves the board (to a new file when given)
//   print                    writes the status line to standard output
//   code copy                the board's code to the clipboard ("Copy code")
//   code open <code>         the board of a board code, as a new board ("Open code")
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/quorbel/ScriptRunner.h"

class EditorTools;
class LevelEditorSession;

namespace engine {
class Engine;
}

class EditorScript {
public:
    struct Line {
        int number = 0;
        std::string word; // an editor command, or empty for a game command
        std::vector<std::string> args;
        ScriptRunner::Script game; // the game command of the line
    };

    // Throws std::invalid_argument "script:N: ..." naming the first bad line.
    static std::vector<Line> Parse(std::string_view text);
    static std::vector<Line> Load(const std::filesystem::path& file);

    // Runs the lines, a frame after each editor command. Throws std::runtime_error naming the
    // line when a command fails. Returns true when the script asked to quit.
    static bool Run(engine::Engine& engine, LevelEditorSession& session, EditorTools& tools,
                    const std::vector<Line>& lines, const ScriptRunner::Screenshot& screenshot);
    // "Copy code": the edited board's code to the clipboard, and to the status line.
    static void CopyCode(engine::Engine& engine, LevelEditorSession& session);
};
