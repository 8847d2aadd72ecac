// The editor's inspector panel beside the board: file and board picker, layout settings, the
// editor's buttons, solve and play, the selected cell, the board's words and flags, and the
// question before unsaved work would be lost.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

class EditorTools;
class LevelEditorSession;

namespace engine {
class Engine;
}

class EditorInspector {
public:
    // The panel's width in pixels; the board is drawn in the rest of the window.
    static constexpr float kWidth = 440.0f;

    EditorInspector(engine::Engine& engine, LevelEditorSession& session, EditorTools& tools);

    // Builds the widgets of one frame (called by the inspector overlay while it draws).
    void Build();
    // Asked when the window is closed: false (and the question shown) with unsaved work.
    bool AllowQuit();
    // Every text the panel shows in other scripts, so the font holds its glyphs.
    static std::string Glyphs();

private:
    // Runs an action at the start of the next frame, outside the drawing; errors go to the status line.
    void Later(std::function<void()> action);
    // Runs the action now if nothing is unsaved, else after the author has answered.
    void Guarded(std::function<void()> action);
    void BuildFile();
    void BuildLayout();
    void BuildButtons();
    void BuildCell();
    void BuildWords();
    void BuildQuestion();
    void DrawBoardMarks();
    void RefreshBoards();

    engine::Engine& mEngine;
    LevelEditorSession& mSession;
    EditorTools& mTools;
    std::vector<std::string> mBoards; // keys of the boards under assets/boards
    int mBoardIndex = 0;
    int mNewRows = 5, mNewColumns = 5;
    std::string mSaveAs;
    std::string mCode;
    std::function<void()> mPending; // waiting for the answer about unsaved work
    bool mAsk = false;
};
