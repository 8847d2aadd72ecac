// The announcer's sentences from the system texts, and what it watches each frame: screens
// coming into view, the keyboard cursor and the lines that come and go.
// SPDX-License-Identifier: MIT
#include "flow/Announcer.h"

#include <algorithm>
#include <utility>

#include "board/GridNode.h"
#include "board/LevelRunManager.h"

// Turns game events and watched state into sentences built from keyed texts and passes them to the
// sink. Levels, moves and wins are said at once through Say, while focus news is only queued.
// Update then runs once a frame: it refreshes the canvas label, says screens that have just come
// into view, then the cursor's cell, then changed lines, and last the queued focus. WatchCursor
// leaves behind the cell, its board and the frame it was said in, and the board focus reads these
// later in the same Update to avoid repeating the cell.
void Announcer::WatchScreen(engine::Ref<engine::GameObject> view, ScreenLines lines) {
    // Counted as hidden until the next frame looks: a view watched while it is being made (shown
    // for a moment, then hidden) and opened in the same frame is still said.
    mScreens.push_back({std::move(view), std::move(lines), false});
}

// The last text starts empty, so a line already showing when it is watched is said at the next
// Update.
void Announcer::WatchLine(std::function<std::string()> read) { mLines.push_back({std::move(read), {}}); }

// Without a Text function every key gives "", which Fill passes on as "" and Say drops.
std::string Announcer::Get(const char* key) const { return Text ? Text(key) : std::string(); }

std::string Announcer::Fill(const std::string& pattern, std::initializer_list<std::string> values) {
    // One pass over the pattern: a value that holds "{1}" itself is never filled in again.
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string::npos;
        // At least one digit and at most two: "{}" and "{123}" are copied as they stand, and stoul
        // gets only short runs of digits, so it cannot throw.
        if (close != std::string::npos && close > i + 1 && close - i <= 3 &&
            std::all_of(pattern.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                        pattern.begin() + static_cast<std::ptrdiff_t>(close),
                        [](char c) { return c >= '0' && c <= '9'; })) {
            const std::size_t index = std::stoul(pattern.substr(i + 1, close - i - 1));
            // A number with no value stays in the sentence: "{2}" with two values is copied
            // literally.
            if (index < values.size()) {
                out += *(values.begin() + index);
                // Stops on the closing brace; the loop's own increment then steps past it.
                i = close;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

void Announcer::Say(const std::string& text) {
    if (Sink && !text.empty()) Sink->Announce(text);
}

// Positions count from 0, the spoken ones from 1: X 0, Y 2 fills in "1" and "3".
std::string Announcer::CellName(NodePosition position) const {
    return Fill(Get(kCellKey), {std::to_string(position.X + 1), std::to_string(position.Y + 1)});
}

// Only exactly one piece takes the singular text, which needs no number; 0 goes through the
// plural.
std::string Announcer::PiecesLeft(std::uint32_t count) const {
    return count == 1 ? Get(kPieceLeftKey) : Fill(Get(kPiecesLeftKey), {std::to_string(count)});
}

// An empty state, also one whose text is missing from the table, leaves the label alone. Several
// calls before one Update are all said, in call order.
void Announcer::AnnounceFocus(const std::string& label, const std::string& state) {
    mFocusLines.push_back(state.empty() ? label : Fill(Get(kFocusKey), {label, state}));
}

void Announcer::AnnounceBoardFocus() { mBoardFocus = true; }

// The group counts only for a choice and stateText only for a switch. An absent `on` reads as off
// or not chosen.
void Announcer::AnnounceControl(Control kind, const std::string& label, const std::string& group,
                                const std::string& stateText, std::optional<bool> on) {
    switch (kind) {
    case Control::Button: AnnounceFocus(label, Get(kButtonKey)); break;
    case Control::Switch:
        AnnounceFocus(label, !stateText.empty() ? stateText : Get(on.value_or(false) ? kOnKey : kOffKey));
        break;
    case Control::Choice:
        AnnounceFocus(group.empty() ? label : Fill(Get(kChoiceKey), {group, label}),
                      Get(on.value_or(false) ? kChosenKey : kNotChosenKey));
        break;
    }
}

void Announcer::AnnounceLevel(const std::string& label, std::uint32_t pieces) {
    const std::string count = pieces == 1 ? Get(kPieceKey) : Fill(Get(kPiecesKey), {std::to_string(pieces)});
    Say(Fill(Get(kLevelKey), {label, count}));
}

void Announcer::AnnounceMove(const LevelRunMove& move) {
    switch (move.What) {
    case LevelRunMove::Kind::Selected: {
        if (move.Landings.empty()) {
            Say(Fill(Get(kStuckKey), {CellName(move.Piece)}));
            break;
        }
        std::string landings;
        for (const NodePosition& landing : move.Landings) {
            // Goes before each landing but the first. Nothing else is put between the cells, so
            // the text must bring its own spaces.
            if (!landings.empty()) landings += Get(kOrKey);
            landings += CellName(landing);
        }
        Say(Fill(Get(kSelectedKey), {CellName(move.Piece), landings}));
        break;
    }
    case LevelRunMove::Kind::Dropped: Say(Fill(Get(kDroppedKey), {CellName(move.Piece)})); break;
    case LevelRunMove::Kind::Jumped: {
        // The obstacle is tested first, so its sentence wins even when OverHealth is above 0.
        const char* key = move.OverObstacle ? kJumpObstacleKey : move.OverHealth > 0 ? kJumpKeptKey : kJumpKey;
        // All three patterns get the same five values; one that has no "{4}" simply leaves the
        // health out.
        Say(Fill(Get(key), {CellName(move.Piece), CellName(move.Over), CellName(move.To), PiecesLeft(move.Remaining),
                            std::to_string(move.OverHealth)}));
        break;
    }
    case LevelRunMove::Kind::TakenBack:
        Say(Fill(Get(kTakenBackKey), {CellName(move.Piece), CellName(move.To), PiecesLeft(move.Remaining)}));
        break;
    case LevelRunMove::Kind::Restarted: Say(Fill(Get(kRestartedKey), {PiecesLeft(move.Remaining)})); break;
    }
}

void Announcer::AnnounceWin() { Say(Get(kWinKey)); }

std::string Announcer::DescribeCell(const LevelRunManager& run, NodePosition position) const {
    const auto it = run.GridNodeDict().find(position);
    if (it == run.GridNodeDict().end() || it->second == nullptr) return {};
    const GridNode& node = *it->second;
    const std::string cell = CellName(position);
    switch (node.Status) {
    case GridStatus::Busy:
        // Compared by address: the selected piece is the very node the run holds, not one that
        // looks equal.
        return Fill(Get(run.BeforeNode() == &node ? kCursorSelectedKey : kCursorPieceKey),
                    {cell, std::to_string(node.Health)});
    case GridStatus::Empty: {
        const auto& landings = run.CanArriveNodes();
        const bool landing = std::find(landings.begin(), landings.end(), &node) != landings.end();
        return Fill(Get(landing ? kCursorLandingKey : kCursorEmptyKey), {cell});
    }
    case GridStatus::Obstacle: return Fill(Get(kCursorObstacleKey), {cell});
    case GridStatus::Hide: break;
    }
    return {};
}

bool Announcer::WatchCursor() {
    const LevelRunManager* run = ReadRun ? ReadRun() : nullptr;
    // Read only when there is a run, so a cursor with a value also means `run` can be dereferenced
    // below.
    const std::optional<NodePosition> cursor = ReadCursor && run != nullptr ? ReadCursor() : std::nullopt;
    // Used only to tell boards apart: the same cell on another board is said again.
    const void* board = run != nullptr ? static_cast<const void*>(run->GetGridGraph()) : nullptr;
    // Said when it first shows and after each move; a hidden cursor says nothing.
    const bool said = cursor && (cursor != mCursor || board != mCursorBoard);
    if (said) {
        Say(DescribeCell(*run, *cursor));
        mCursorSaid = true;
        mCursorSaidAt = mFrames;
    }
    // Stored also while hidden, so a cursor that comes back on the same cell counts as new.
    mCursor = cursor;
    mCursorBoard = board;
    return said;
}

void Announcer::Update() {
    // mLabel changes only when a sink took the label, so a sink set later still gets it. An empty
    // text keeps the previous label.
    if (std::string label = Get(kCanvasKey); !label.empty() && label != mLabel && Sink) {
        Sink->Label(label);
        mLabel = std::move(label);
    }
    // Several screens may open in one frame (a page and its popup): said in the order watched.
    for (Screen& screen : mScreens) {
        const engine::GameObject* object = screen.view.Get();
        const bool shown = object != nullptr && object->ActiveInHierarchy();
        if (shown && !screen.shown && screen.lines) {
            for (const std::string& line : screen.lines()) Say(line);
        }
        screen.shown = shown;
    }
    // Counted before WatchCursor, so a cell said in this Update has an age of 0 when the board
    // focus checks it below.
    ++mFrames;
    WatchCursor();
    for (Line& line : mLines) {
        std::string now = line.read ? line.read() : std::string();
        // A line that goes away turns to "", which Say drops but which is still remembered, so the
        // same text is said again when it returns.
        if (now != line.last) Say(now);
        line.last = std::move(now);
    }
    // The focus last: after the screen that gave it.
    std::vector<std::string> focus;
    // Emptied before anything is said: a line queued meanwhile waits for the next Update.
    focus.swap(mFocusLines);
    for (const std::string& line : focus) Say(line);
    if (std::exchange(mBoardFocus, false)) {
        const LevelRunManager* run = ReadRun ? ReadRun() : nullptr;
        // A shown cursor is repeated only after more than kRepeatFrames Updates: said at Update
        // 100, it stays silent for a focus at 130 and is said again at 131.
        if (run == nullptr || !mCursor)
            Say(Get(kBoardKey));
        else if (!mCursorSaid || mFrames - mCursorSaidAt > kRepeatFrames)
            Say(DescribeCell(*run, *mCursor));
    }
}
