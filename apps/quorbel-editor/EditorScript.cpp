// Parsing and running editor scripts.
// SPDX-License-Identifier: MIT
#include "apps/quorbel-editor/EditorScript.h"

#include <charconv>
#include <chrono>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "apps/quorbel-editor/EditorTools.h"
#include "board/LevelEditorManager.h"
#include "board/LevelEditorSession.h"
#include "engine/Engine.h"
#include "engine/Files.h"

namespace {

// Editor scripts are handled in two passes: Parse checks the command word and value count of each
// line before anything runs, then Run carries the lines out in order. Words that are not in
// kCommands go to the game's ScriptRunner, so a Line holds either an editor word with its args or
// a parsed game command, and an empty word marks the latter. Numbers and names of an editor
// command are checked only when its line runs. The first failing line ends the script with an
// exception, and what earlier lines did stays done.
struct CommandShape {
    const char* word;
    int minArgs, maxArgs;
};
// A word added here also needs a branch in Run; without one its line would do nothing but draw a
// frame.
constexpr CommandShape kCommands[] = {{"open", 1, 1}, {"new", 2, 2},   {"select", 2, 2}, {"button", 1, 1},
                              {"set", 2, 2},  {"solve", 0, 0}, {"save", 0, 1},   {"print", 0, 0},
                              {"code", 1, 2}};
// A scripted solve waits for the solver thread's answer in slices of a frame, a frame drawn
// after each; it gives up only after this many slices (10 minutes), which only a hang reaches.
constexpr std::chrono::milliseconds kSolveSlice{16};
// 36000 slices of 16 ms are 576 seconds of waiting; the frames drawn between them come on top.
constexpr int kSolveSlices = 60 * 600;

std::vector<std::string> Words(const std::string& line) {
    // Splits on white space with no quoting, so a file name or value in an editor command cannot
    // contain a space.
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

int Whole(const std::string& text, const std::string& what) {
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole word must be used up: "5x" stops early and is refused, "-3" is accepted, and range
    // checks are left to the caller.
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(what + " needs a whole number, not \"" + text + "\"");
    return n;
}

float Number(const std::string& text, const std::string& what) {
    float f = 0;
    // from_chars ignores the locale, so the decimal sign is a point on every system.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(what + " needs a number, not \"" + text + "\"");
    return f;
}

template <class E>
E Named(const std::string& text, std::initializer_list<E> values, const std::string& what) {
    // Compared with the enum's own text, letter case included.
    for (E v : values)
        if (ToString(v) == text) return v;
    throw std::invalid_argument("unknown " + what + " \"" + text + "\"");
}

void Set(LevelEditorSession& session, const std::string& field, const std::string& value) {
    LevelEditorManager& m = session.Manager();
    // The value is parsed before Edit is called, so a bad number throws without starting an edit.
    auto setting = [&](auto& target, auto v) { session.Edit(field, [&] { target = v; }); };
    if (field == "ID")
        setting(m.ID, Whole(value, field));
    else if (field == "Row")
        setting(m.Row, Whole(value, field));
    else if (field == "Column")
        setting(m.Column, Whole(value, field));
    else if (field == "UnitLength")
        setting(m.UnitLength, Number(value, field));
    else if (field == "Gap")
        setting(m.Gap, Number(value, field));
    else if (field == "Scale")
        setting(m.Scale, Number(value, field));
    else {
        // The fields above belong to the board and need no cell. With nothing selected, a misspelt
        // field also ends here and not at "unknown field".
        if (!session.Selected()) throw std::invalid_argument("set " + field + " needs a selected cell");
        if (field == "Status")
            session.SetStatus(
                Named(value, {GridStatus::Empty, GridStatus::Busy, GridStatus::Obstacle, GridStatus::Hide}, "status"));
        else if (field == "Health")
            session.SetHealth(Whole(value, field));
        else if (field == "Tip")
            session.SetTip(Named(value, {TipType::Tag, TipType::Normal}, "tip"));
        else if (field == "Dye")
            session.SetDye(Named(
                value, {DyePlan::Default, DyePlan::Plan1, DyePlan::Plan2, DyePlan::Plan3, DyePlan::Plan4}, "plan"));
        else
            throw std::invalid_argument("unknown field \"" + field + "\"");
    }
}

} // namespace

std::vector<EditorScript::Line> EditorScript::Parse(std::string_view text) {
    std::vector<Line> out;
    std::istringstream in{std::string(text)};
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        const std::vector<std::string> words = Words(raw);
        // The empty test must come first, since words[0] does not exist on a blank line. A #
        // starts a comment only at the start of the first word; elsewhere it is part of a value.
        if (words.empty() || words[0][0] == '#') continue;
        Line line{number, {}, {}, {}};
        const CommandShape* shape = nullptr;
        for (const CommandShape& s : kCommands)
            if (words[0] == s.word) shape = &s;
        if (shape == nullptr) {
            // A game command: parsed by the game's script reader, at its own line number.
            line.game = ScriptRunner::Parse(std::string(static_cast<std::size_t>(number - 1), '\n') + raw, "script");
        } else {
            // The command word itself does not count as a value.
            const int count = static_cast<int>(words.size()) - 1;
            if (count < shape->minArgs || count > shape->maxArgs)
                throw std::invalid_argument(
                    "script:" + std::to_string(number) + ": " + words[0] + " takes " +
                    std::to_string(shape->minArgs) +
                    (shape->maxArgs != shape->minArgs ? " to " + std::to_string(shape->maxArgs) : "") + " values (\"" +
                    raw + "\")");
            line.word = words[0];
            line.args.assign(words.begin() + 1, words.end());
        }
        out.push_back(std::move(line));
    }
    return out;
}

std::vector<EditorScript::Line> EditorScript::Load(const std::filesystem::path& file) {
    std::string text;
    try {
        text = engine::Files::ReadAllText(file);
    } catch (const std::exception& e) {
        // Turned into invalid_argument, the type Parse uses for its own errors, so a missing file
        // and a bad line reach the caller alike.
        throw std::invalid_argument("cannot read script " + file.string() + ": " + e.what());
    }
    try {
        return Parse(text);
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(file.string() + ": " + e.what());
    }
}

void EditorScript::CopyCode(engine::Engine& engine, LevelEditorSession& session) {
    const std::string code = session.Code();
    engine.Backend().SetClipboardText(code);
    // The code also goes into the message, so a following "print" writes it out.
    session.SetMessage("board code copied: " + code);
}

bool EditorScript::Run(engine::Engine& engine, LevelEditorSession& session, EditorTools& tools,
                       const std::vector<Line>& lines, const ScriptRunner::Screenshot& screenshot) {
    for (const Line& line : lines) {
        if (line.word.empty()) {
            const ScriptRunner::Result result = ScriptRunner::Run(engine, line.game, screenshot);
            // Outside the try block below, so the game's message is passed on as it is, without
            // the added "script:" and line number.
            if (!result.passed) throw std::runtime_error(result.message);
            if (result.quit) return true;
            // Skips the frame and the quit check at the end of the loop, which belong to the
            // editor commands.
            continue;
        }
        const auto& a = line.args;
        try {
            if (line.word == "open") {
                // A script has no one to ask about unsaved work, so it stops here where the
                // inspector would show its question.
                if (session.HasEditsToLose()) throw std::runtime_error("the board has unsaved changes: save it first");
                session.Open(a[0]);
            } else if (line.word == "new") {
                if (session.HasEditsToLose()) throw std::runtime_error("the board has unsaved changes: save it first");
                session.New(Whole(a[0], "new"), Whole(a[1], "new"));
            } else if (line.word == "select") {
                if (!session.Select({Whole(a[0], "select"), Whole(a[1], "select")}))
                    throw std::runtime_error("no cell at [" + a[0] + ", " + a[1] + "]");
            } else if (line.word == "button") {
                // Solve and Play belong to the tools and are matched before the session's own
                // buttons. "button Solve" only starts the solver, while "solve" also waits for it.
                if (a[0] == "Solve")
                    tools.Solve();
                else if (a[0] == "Play")
                    tools.Play();
                else if (!session.Press(a[0]))
                    throw std::runtime_error("no button \"" + a[0] + "\"");
            } else if (line.word == "set") {
                Set(session, a[0], a[1]);
            } else if (line.word == "solve") {
                tools.Solve();
                int slices = 0;
                // Frames go on between the waits, so a window stays alive during a long solve.
                while (!tools.WaitForSolve(kSolveSlice)) {
                    if (++slices == kSolveSlices) throw std::runtime_error("the solver did not finish");
                    engine.RunFrames(1);
                }
                // Polled here at once, without leaving it to EditorControls in the frame that
                // follows.
                tools.Poll();
            } else if (line.word == "save") {
                if (a.empty())
                    session.SaveBoard();
                else
                    session.SaveBoardAs(a[0]);
            } else if (line.word == "print") {
                // endl flushes, so the text is out even if a later line ends the script with an
                // error.
                std::cout << session.Message() << std::endl;
            } else if (line.word == "code") {
                // "code copy" puts the board's code on the clipboard, "code open CODE" opens one.
                if (a[0] == "copy" && a.size() == 1) {
                    CopyCode(engine, session);
                } else if (a[0] == "open" && a.size() == 2) {
                    if (session.HasEditsToLose()) throw std::runtime_error("the board has unsaved changes: save it first");
                    session.OpenCode(a[1]);
                } else {
                    // The count check allows one or two values for "code", so "code open" without
                    // a code and "code copy" with an extra value are first caught here.
                    throw std::runtime_error("code needs copy, or open and a code");
                }
            }
        } catch (const std::exception& e) {
            // Adds the line number that the session's and the tools' own errors lack.
            throw std::runtime_error("script:" + std::to_string(line.number) + ": " + e.what());
        }
        // One frame after each editor command lets the engine act on the change before the next
        // line runs.
        engine.RunFrames(1);
        // A quit requested during that frame ends the script early, with the same result as a quit
        // command.
        if (engine.QuitRequested()) return true;
    }
    return false;
}
