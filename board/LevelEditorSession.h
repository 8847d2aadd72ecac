// An author's session in the level editor: the board file being edited, the selected cell,
// quick edits by key, undo of the editor's own edits, unsaved-change tracking, and saving the
// board, its colouring plan and its recorded solution through the board writer.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/DyePlan.h"
#include "board/GridGraph.h"
#include "board/GridStatus.h"
#include "board/NodePosition.h"
#include "board/TipType.h"
#include "engine/KeyCode.h"
#include "engine/Vec2.h"

class LevelEditorManager;

class LevelEditorSession {
public:
    // Nothing the editor shows yet counts as unsaved.
    explicit LevelEditorSession(LevelEditorManager& manager);

    // Opens a board file (or asset key); its plan and solution are asset keys. Throws AssetError
    // and keeps the board open before on bad input. Empties the undo history.
    void Open(std::string_view keyOrPath);
    // A fresh board of empty cells with the default settings, not yet tied to a file. Sides or a
    // cell count the board reader would refuse are refused first (AssetError, as the reader
    // words it), with the board open before kept.
    void New(std::int32_t row, std::int32_t column);
    // The board a board code holds, as a new board not yet tied to a file (no story words, no
    // plan, no solution). Throws BoardCodeError saying what is wrong with the code, with the
    // board open before kept.
    void OpenCode(std::string_view code);
    // The code of the board as it is being edited. Throws BoardCodeError for a board a code
    // cannot hold.
    std::string Code() const;
    const std::filesystem::path& File() const { return mFile; }
    // The asset key of the board file when it lies inside the assets folder, else empty.
    const std::string& Key() const { return mKey; }
    // The board or the plan differs from what was last opened or saved.
    bool IsDirty() const;
    // Opening or making another board would lose edits: IsDirty, except for a new board nobody
    // has edited yet (the editor's first board).
    bool HasEditsToLose() const;

    // Runs an edit of the cells, settings, plan or solution as one undo step. Consecutive edits
    // with the same non-empty tag (a field being dragged) make one step. An edit that leaves
    // settings or a cell count the board reader would refuse is undone and throws AssetError.
    void Edit(std::string_view tag, const std::function<void()>& edit);
    // Undoes the last step; false when there is none.
    bool Undo();
    std::size_t UndoCount() const { return mUndo.size(); }

    // The inspector's and the keys' operations, each an undo step. Buttons are named by their
    // label ("保存关卡") or their operation ("SaveGridGraph"); false for an unknown name.
    // The two save buttons also write their files.
    bool Press(std::string_view button);

    std::optional<NodePosition> Selected() const { return mSelected; }
    // Selects the cell at a position; false (selection dropped) when no cell is there.
    bool Select(NodePosition position);
    // Selects the cell under a point of GridParent's local space.
    bool SelectAt(engine::Vec2 boardPoint);
    // Quick edits of the selected cell: 0 empty, 1 to 3 a piece with that health, O obstacle,
    // H hidden, T toggles the tip mark, arrows move the selection, U undoes. True when used.
    bool ApplyKey(engine::KeyCode key);
    // Field edits of the selected cell (nothing without a selection).
    void SetStatus(GridStatus status);
    void SetHealth(std::int32_t health);
    void SetTip(TipType tip);
    // The colour group of the selected cell's plan entry (nothing before the plan is loaded).
    void SetDye(DyePlan plan);

    // The board as it is being edited: the asset with the editor's settings and cells.
    GridGraph EditedGraph() const;
    // Makes record the board's recorded solution (an undo step); it is written with the board.
    // Its key is the board's own solution file (OwnRecordKey); throws std::runtime_error when
    // the board has none (a board outside the assets whose file had no link).
    void SetRecord(RecordChess record);
    // The solution file a recorded solution of this board is written to: the link the board's
    // file had when it was opened, while the board is still that file; else NAME.record.json
    // beside the board inside the assets; empty when there is none (outside the assets).
    std::string OwnRecordKey() const;

    // Writes the board (SaveGridGraph, then the file: written beside, then renamed) and a new
    // recorded solution, only ever to the board's own solution file. Throws std::runtime_error
    // for a board without a file.
    void SaveBoard();
    // Saves under another file. The board's recorded solution goes with it to a file of its own
    // beside it (inside the assets); outside the assets the link is kept for reading only.
    void SaveBoardAs(const std::filesystem::path& file);
    // Writes the colouring plan (SaveDrawingBoard, then the plan's file).
    void SavePlan();
    // What is odd about the board being edited: no piece, cells outside Row x Column, two
    // cells at one position. Saving is allowed anyway.
    std::vector<std::string> Warnings() const;

    // The last operation's outcome, for the status line.
    const std::string& Message() const { return mMessage; }
    void SetMessage(std::string message) { mMessage = std::move(message); }

    LevelEditorManager& Manager() { return mManager; }

private:
    struct Snapshot;
    Snapshot Take() const;
    void Restore(const Snapshot& snapshot);
    std::string BoardPrint() const;
    std::string PlanPrint() const;
    void MarkBoardSaved() { mSavedBoard = BoardPrint(); }
    void MarkPlanSaved() { mSavedPlan = PlanPrint(); }
    void AfterOpen();
    // After a board with no file (a new one, one opened from a code) is opened.
    void AfterOpenUnsaved();
    void RedrawSelected();
    // The name errors give the board: its file, or "(new board)".
    std::string BoardName() const;
    // Throws AssetError for sides or a cell count the board reader would refuse.
    static void CheckSize(const std::string& name, std::int64_t row, std::int64_t column, std::uint64_t cells);
    // The same for the editor's settings and cells as they are.
    void CheckSettings() const;
    // Points a recorded solution linked elsewhere at the board's own solution file, to be
    // written with the board; false when the board has none to point it at.
    bool FollowRecord();

    LevelEditorManager& mManager;
    std::filesystem::path mFile;
    std::string mKey;
    // The file last opened and the solution link it had.
    std::filesystem::path mOpenedFile;
    std::string mOpenedRecordKey;
    std::optional<NodePosition> mSelected;
    std::vector<std::shared_ptr<Snapshot>> mUndo;
    std::string mLastTag;
    std::string mSavedBoard, mSavedPlan;
    // The board as New made it, while it has no file.
    std::string mNewBoard;
    bool mRecordUnsaved = false;
    std::string mMessage;
};
