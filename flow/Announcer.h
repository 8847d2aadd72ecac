// Tells a player who cannot see the screen what a sighted player sees happen: the screen that
// opened, the focused control, the cell under the keyboard cursor, the selected piece and where
// it can land, each jump, the win and the "no win from here" line, in the player's language.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelRunMove.h"
#include "board/NodePosition.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/IAnnouncementSink.h"
#include "engine/Ref.h"

class LevelRunManager;

// Built and wired by the game scene; nothing else reaches it. The sentences come from the system
// texts (keys below); a text missing from the table says nothing rather than half a sentence.
// The canvas label follows the selected language: it is looked up each frame and given to the
// sink when it changed (the tables load after the first frames, and reload on a switch).
// Cells are named by column and row counted from 1 at the lower left, as the board is drawn.
// Main thread only.
class Announcer : public engine::Component {
public:
    static constexpr const char* kCanvasKey = "announce_canvas";
    static constexpr const char* kCellKey = "announce_cell";              // {0} column, {1} row
    static constexpr const char* kOrKey = "announce_or";                  // between landing cells
    static constexpr const char* kPiecesKey = "announce_pieces";          // {0} pieces
    static constexpr const char* kPieceKey = "announce_piece";            // one piece
    static constexpr const char* kPiecesLeftKey = "announce_pieces_left"; // {0} pieces left
    static constexpr const char* kPieceLeftKey = "announce_piece_left";   // one piece left
    static constexpr const char* kLevelKey = "announce_level";            // {0} label, {1} pieces
    static constexpr const char* kSelectedKey = "announce_selected";      // {0} cell, {1} landings
    static constexpr const char* kStuckKey = "announce_selected_stuck";   // {0} cell
    static constexpr const char* kDroppedKey = "announce_dropped";        // {0} cell
    static constexpr const char* kJumpKey = "announce_jump";              // {0} from, {1} over, {2} to, {3} pieces left
    static constexpr const char* kJumpKeptKey = "announce_jump_kept";     // the same, {4} the health it keeps
    static constexpr const char* kJumpObstacleKey = "announce_jump_obstacle";
    static constexpr const char* kTakenBackKey = "announce_takenback"; // {0} from, {1} to, {2} pieces left
    static constexpr const char* kRestartedKey = "announce_restarted"; // {0} pieces left
    static constexpr const char* kWinKey = "announce_win";
    static constexpr const char* kDeadEndKey = "gameplay_nowin"; // the line on the gameplay page
    static constexpr const char* kFocusKey = "announce_focus";   // {0} label, {1} state
    // The words of a focused control's kind and state: a plain button, a choice in its row ({0}
    // the row, {1} the choice), chosen or not.
    static constexpr const char* kButtonKey = "announce_button";
    static constexpr const char* kChoiceKey = "announce_choice";
    static constexpr const char* kChosenKey = "announce_chosen";
    static constexpr const char* kNotChosenKey = "announce_notchosen";
    // A switch's state when it shows no words of its own: the settings page's.
    static constexpr const char* kOnKey = "settings_on";
    static constexpr const char* kOffKey = "settings_off";
    static constexpr const char* kBoardKey = "announce_board";
    // The cell under the cursor: {0} the cell, {1} a piece's health.
    static constexpr const char* kCursorPieceKey = "announce_cursor_piece";
    static constexpr const char* kCursorSelectedKey = "announce_cursor_selected";
    static constexpr const char* kCursorLandingKey = "announce_cursor_landing";
    static constexpr const char* kCursorEmptyKey = "announce_cursor_empty";
    static constexpr const char* kCursorObstacleKey = "announce_cursor_obstacle";

    // Set by the scene that builds it. Without a sink or texts nothing is said.
    std::shared_ptr<engine::IAnnouncementSink> Sink;
    // A system text by its key ("" when the table lacks it).
    std::function<std::string(const std::string& key)> Text;
    // Read each frame: the keyboard cursor's cell while it shows, and the player's level run.
    std::function<std::optional<NodePosition>()> ReadCursor;
    std::function<const LevelRunManager*()> ReadRun;

    // What a screen says when it comes into view: one announcement per line, empty ones skipped.
    using ScreenLines = std::function<std::vector<std::string>()>;
    // Says `lines` each time `view` turns from hidden to shown (checked once a frame; one shown
    // when watched is said at the next frame).
    void WatchScreen(engine::Ref<engine::GameObject> view, ScreenLines lines);
    // A line the screen shows now and then (the "no win from here" line, a coach mark's words):
    // `read` gives it while it shows, "" while not; it is said each time it changes to a text.
    void WatchLine(std::function<std::string()> read);

    // Says a text as it is (nothing for an empty one).
    void Say(const std::string& text);
    // The focused control: its name and, when it has one, its state ("Music", "On"). Said at the
    // end of the frame's own news, so a popup that opens and takes the focus is said before the
    // control it gives the focus to.
    void AnnounceFocus(const std::string& label, const std::string& state);
    // The same from what the focus knows of the control: its kind, its words, its row (a
    // choice's), the words its state shows ("" when none) and whether it is on or chosen.
    enum class Control { Button, Switch, Choice };
    void AnnounceControl(Control kind, const std::string& label, const std::string& group, const std::string& stateText,
                         std::optional<bool> on);
    // The board took the focus: the cell under the cursor is said (not again when the cursor
    // said it within the last kRepeatFrames frames), or the board's name while the cursor is hidden.
    void AnnounceBoardFocus();
    static constexpr std::uint64_t kRepeatFrames = 30;
    // A level came up to be played: its label ("1-1") and how many pieces it starts with.
    void AnnounceLevel(const std::string& label, std::uint32_t pieces);
    // A move of the player's level run.
    void AnnounceMove(const LevelRunMove& move);
    // The level is won.
    void AnnounceWin();

    // The sentence parts, in the language now selected.
    std::string CellName(NodePosition position) const;
    std::string PiecesLeft(std::uint32_t count) const;
    // What the cursor shows on one cell of the run's board; empty for no cell there.
    std::string DescribeCell(const LevelRunManager& run, NodePosition position) const;
    // `pattern` with "{0}", "{1}", ... replaced by the values; "" for an empty pattern.
    static std::string Fill(const std::string& pattern, std::initializer_list<std::string> values);

protected:
    void Update() override;

private:
    struct Screen {
        engine::Ref<engine::GameObject> view;
        ScreenLines lines;
        bool shown = false;
    };

    std::string Get(const char* key) const;
    // Says the cursor's cell when it shows anew or moved; true when it said one.
    bool WatchCursor();

    struct Line {
        std::function<std::string()> read;
        std::string last;
    };

    std::vector<Screen> mScreens;
    std::vector<Line> mLines;
    std::optional<NodePosition> mCursor; // the cell last said for the cursor
    const void* mCursorBoard = nullptr;  // the board that cell was on
    std::string mLabel;                  // the canvas label last given to the sink
    std::vector<std::string> mFocusLines; // said at the end of this frame's Update
    bool mBoardFocus = false;
    std::uint64_t mFrames = 0;       // Updates so far
    std::uint64_t mCursorSaidAt = 0; // the Update that last said the cursor's cell
    bool mCursorSaid = false;
};
