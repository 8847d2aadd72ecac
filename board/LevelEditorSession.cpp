// The author's session around the level editor: file, selection, undo, unsaved changes, saving.
// SPDX-License-Identifier: MIT
#include "board/LevelEditorSession.h"

#include "board/BoardCode.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

#include "board/AssetError.h"
#include "board/BoardAssetWriter.h"
#include "board/BoardFieldRules.h"
#include "board/BoardLayout.h"
#include "board/BoardLocator.h"
#include "board/GridNodeGO.h"
#include "board/LevelEditorManager.h"
#include "engine/AssetPaths.h"

// Keeps one board open in a LevelEditorManager and turns changes to it into steps that can be
// undone. Edit takes a Snapshot, runs the change and checks the result; the snapshot then goes on
// the undo stack, or is put back if the change was refused. Unsaved work is found by comparing
// text prints of the board and the plan with the prints kept at the last open or save. Each way of
// opening a board therefore ends in AfterOpen, which empties the history and takes new prints once
// the manager holds the board.
struct LevelEditorSession::Snapshot {
    std::int32_t ID = 0, Row = 0, Column = 0;
    float UnitLength = 0, Gap = 0, Scale = 0;
    std::vector<GridNode> Cells;
    // One slot per object in GirdNodeList, in the same order and null where a cell has no entry,
    // because Restore pairs them by index.
    std::vector<std::shared_ptr<NodeDye>> Dyes; // copies of the entries the cell objects carry
    std::optional<std::vector<NodeDye>> Plan;   // the asset's plan entries
    // Shared with the graph, not copied, so a solution object must be replaced rather than changed
    // once a step may hold it.
    std::shared_ptr<RecordChess> Record;
    std::string RecordKey;
    bool RecordUnsaved = false;
    std::optional<NodePosition> Selected;
    std::optional<GridGraph> Words; // the asset's story words and flags
};

namespace {
constexpr const char* kNewBoardName = "(new board)";

// Whether two paths name one file (either may not exist yet).
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    // An empty path names no file, so a board without a file matches nothing, not even another
    // empty path.
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    const auto x = std::filesystem::weakly_canonical(a, ec);
    if (ec) return a == b;
    const auto y = std::filesystem::weakly_canonical(b, ec);
    return !ec && x == y;
}

// The cells of a fresh Row x Column grid (none when a side is 0 or below).
std::uint64_t GridCells(std::int64_t row, std::int64_t column) {
    // Both sides are widened to 64 bits before multiplying, so 100000 x 100000 gives 10000000000
    // for the limit check instead of overflowing 32 bits.
    return row > 0 && column > 0 ? static_cast<std::uint64_t>(row) * static_cast<std::uint64_t>(column) : 0;
}

// Used in both directions, by Take and by Restore. A story field left out here would survive an
// undo unchanged; BoardPrint lists the same fields to notice their edits.
void CopyWords(const GridGraph& from, GridGraph& to) {
    to.IsEnableStartWord = from.IsEnableStartWord;
    to.IsEnableDyeSelect = from.IsEnableDyeSelect;
    to.StartWord = from.StartWord;
    to.DyeSelectInfo = from.DyeSelectInfo;
    to.RandomWords = from.RandomWords;
    to.WinWord = from.WinWord;
}
} // namespace

namespace {
using Key = engine::KeyCode;
struct Button {
    const LevelEditorManager::ButtonInfo& Info;
    const char* Operation;
};
const Button kButtons[] = {
    {LevelEditorManager::kReload, "ReloadChess"},
    {LevelEditorManager::kResetGridAssign, "ResetGridAssign"},
    {LevelEditorManager::kCreateGirdNode, "CreateGirdNode"},
    {LevelEditorManager::kSaveGridGraph, "SaveGridGraph"},
    {LevelEditorManager::kLoadDyePlan, "LoadDyePlan"},
    {LevelEditorManager::kShowDyePlan, "ShowDyePlan"},
    {LevelEditorManager::kHideDyePlan, "HideDyePlan"},
    {LevelEditorManager::kSaveDyePlan, "SaveDyePlan"},
};
} // namespace

// The first prints are taken from whatever the manager already holds, so IsDirty starts out false.
LevelEditorSession::LevelEditorSession(LevelEditorManager& manager) : mManager(manager) {
    MarkBoardSaved();
    MarkPlanSaved();
}

void LevelEditorSession::Open(std::string_view keyOrPath) {
    GridGraph graph = BoardLocator::Load(keyOrPath); // throws before anything changes
    std::filesystem::path file{std::string(keyOrPath)};
    std::error_code ec;
    // An existing regular file wins over an asset key of the same spelling. The error-code
    // overload makes a path that cannot be examined count as no file, not as an exception.
    if (!std::filesystem::is_regular_file(file, ec)) file = engine::AssetPaths::Resolve(keyOrPath);
    mFile = file;
    mKey = graph.AssetKey;
    mOpenedFile = file;
    // Has to be read before the graph is moved from on the next line.
    mOpenedRecordKey = graph.RecordChessPlanKey;
    mManager.mGridGraph = std::make_shared<GridGraph>(std::move(graph));
    mManager.LoadGridGraph(mManager.mGridGraph.get());
    AfterOpen();
    mMessage = "opened " + mFile.string();
}

void LevelEditorSession::New(std::int32_t row, std::int32_t column) {
    // Refused before anything changes, and before a single cell is made.
    CheckSize(kNewBoardName, row, column, GridCells(row, column));
    auto graph = std::make_shared<GridGraph>();
    graph->Row = row;
    graph->Column = column;
    mManager.mGridGraph = graph;
    mManager.LoadGridGraph(graph.get());
    mManager.CreateGirdNode();
    AfterOpenUnsaved();
    mMessage = "new board " + std::to_string(row) + " x " + std::to_string(column);
}

void LevelEditorSession::OpenCode(std::string_view code) {
    auto graph = std::make_shared<GridGraph>(BoardCode::Read(code));
    // Counts the cells the code really holds, not Row times Column. Read and this check both come
    // before the manager is touched, which keeps the old board on a throw.
    CheckSize(kNewBoardName, graph->Row, graph->Column, graph->gridNodes.size());
    mManager.mGridGraph = graph;
    mManager.LoadGridGraph(graph.get());
    // Like a new board: the code still holds it.
    AfterOpenUnsaved();
    // Only the first 24 characters of the code are shown: one of 40 characters appears as 24 and
    // "...".
    mMessage = "board of code " + std::string(code.substr(0, 24)) + (code.size() > 24 ? "..." : "") + ": " +
               std::to_string(graph->Column) + " x " + std::to_string(graph->Row);
}

std::string LevelEditorSession::Code() const { return BoardCode::Write(EditedGraph()); }

void LevelEditorSession::AfterOpenUnsaved() {
    mFile.clear();
    mKey.clear();
    mOpenedFile.clear();
    mOpenedRecordKey.clear();
    AfterOpen();
    // Unsaved until it has a file, but no edits to lose until it is edited.
    mSavedBoard.clear();
    mNewBoard = BoardPrint();
}

// Snapshots carry no mark of the board they came from, so the history must go, or an undo would
// put the old board's cells into the new one. Runs after the manager has loaded the board, since
// the prints read it.
void LevelEditorSession::AfterOpen() {
    mUndo.clear();
    mLastTag.clear();
    mSelected.reset();
    mRecordUnsaved = false;
    MarkBoardSaved();
    MarkPlanSaved();
}

// Comparing prints rather than setting a flag means that a change undone or typed back is clean
// again: health 1 to 2 and back to 1 gives the saved print. The solution needs its own flag
// because BoardPrint holds only its key, not its content.
bool LevelEditorSession::IsDirty() const {
    return mRecordUnsaved || BoardPrint() != mSavedBoard || PlanPrint() != mSavedPlan;
}

bool LevelEditorSession::HasEditsToLose() const {
    if (!IsDirty()) return false;
    // mNewBoard is not cleared when a file is opened, so the test for an empty mFile is what keeps
    // an old print from counting here.
    const bool untouchedNew = mFile.empty() && !mRecordUnsaved && !mNewBoard.empty() && BoardPrint() == mNewBoard &&
                              PlanPrint() == mSavedPlan;
    return !untouchedNew;
}

std::string LevelEditorSession::BoardName() const {
    return mFile.empty() ? std::string(kNewBoardName) : mFile.string();
}

void LevelEditorSession::CheckSize(const std::string& name, std::int64_t row, std::int64_t column,
                                   std::uint64_t cells) {
    // The rules give a refusal text or nothing. The first refusal is thrown, so a bad side is
    // reported before the cell count.
    if (auto refused = BoardFieldRules::Side(row)) throw AssetError(name, "Row", *refused);
    if (auto refused = BoardFieldRules::Side(column)) throw AssetError(name, "Column", *refused);
    if (auto refused = BoardFieldRules::CellCount(cells))
        throw AssetError(name, "gridNodes", *refused + ": " + std::to_string(cells) + " cells");
}

void LevelEditorSession::CheckSettings() const {
    const LevelEditorManager& m = mManager;
    // Counts the cells that exist now. Row and Column may already have been changed without the
    // cells being made again.
    CheckSize(BoardName(), m.Row, m.Column, m.mGridNodes.size());
    const std::pair<const char*, float> numbers[] = {{"UnitLength", m.UnitLength}, {"Gap", m.Gap}, {"Scale", m.Scale}};
    for (const auto& [field, value] : numbers) {
        // The value is captured under a new initialiser because a C++17 lambda cannot capture a
        // structured binding directly. The stream gives 0.1 where std::to_string would give
        // 0.100000.
        const auto shown = [value = value] {
            std::ostringstream text;
            text << value;
            return text.str();
        };
        if (auto refused = BoardFieldRules::Number(value, true, shown)) throw AssetError(BoardName(), field, *refused);
    }
}

LevelEditorSession::Snapshot LevelEditorSession::Take() const {
    const LevelEditorManager& m = mManager;
    // Filled by position, so the values must follow the order of Snapshot's members. The empty
    // braces are for Dyes, Plan, Record, RecordKey and Words, which are set below when there is
    // something to keep.
    Snapshot s{m.ID, m.Row, m.Column, m.UnitLength, m.Gap,          m.Scale,   m.mGridNodes,
               {},   {},    {},       {},           mRecordUnsaved, mSelected, {}};
    for (GridNodeGO* cell : m.GirdNodeList) {
        auto dye = cell->NodeDye();
        // A deep copy, so that later changes to a cell's live entry do not reach into the undo
        // step.
        s.Dyes.push_back(dye ? std::make_shared<NodeDye>(dye->Copy()) : nullptr);
    }
    if (m.mGridGraph) {
        if (m.mGridGraph->DrawingBoard) s.Plan = m.mGridGraph->DrawingBoard->DyeList;
        s.Record = m.mGridGraph->RecordChessPlan;
        s.RecordKey = m.mGridGraph->RecordChessPlanKey;
        s.Words.emplace();
        CopyWords(*m.mGridGraph, *s.Words);
    }
    return s;
}

void LevelEditorSession::Restore(const Snapshot& s) {
    LevelEditorManager& m = mManager;
    m.ID = s.ID;
    m.Row = s.Row;
    m.Column = s.Column;
    m.UnitLength = s.UnitLength;
    m.Gap = s.Gap;
    m.Scale = s.Scale;
    // The objects show cells of the list being replaced: they go first.
    m.ClearGirdNodeList();
    m.mGridNodes = s.Cells;
    // The objects are made only after the whole list is in place, as each one is tied to an
    // element of mGridNodes; growing the list later could move the elements away from under them.
    for (GridNode& node : m.mGridNodes) m.CreateGridNodeGO(node);
    for (std::size_t i = 0; i < m.GirdNodeList.size() && i < s.Dyes.size(); ++i) {
        // The cell receives the snapshot's own entry, not another copy. That works because both
        // callers drop the snapshot after restoring it, so a snapshot should not be restored
        // twice.
        m.GirdNodeList[i]->SetNodeDye(s.Dyes[i]);
    }
    m.ReloadChess();
    if (m.mGridGraph) {
        // A step taken without a plan leaves the plan's entries alone.
        if (s.Plan && m.mGridGraph->DrawingBoard) m.mGridGraph->DrawingBoard->DyeList = *s.Plan;
        m.mGridGraph->RecordChessPlan = s.Record;
        m.mGridGraph->RecordChessPlanKey = s.RecordKey;
        if (s.Words) CopyWords(*s.Words, *m.mGridGraph);
    }
    mRecordUnsaved = s.RecordUnsaved;
    // The selection belongs to the step, so an undo returns to the cell that was selected when the
    // edit began.
    mSelected = s.Selected;
}

// The snapshot is taken before the edit runs, so the callback may change the manager and this
// session's selection and solution flag freely; all of these are put back if it throws or
// CheckSettings refuses the result.
void LevelEditorSession::Edit(std::string_view tag, const std::function<void()>& edit) {
    auto before = std::make_shared<Snapshot>(Take());
    try {
        edit();
        CheckSettings();
    } catch (...) {
        // A refused edit leaves the board as it was.
        Restore(*before);
        throw;
    }
    // A merged edit drops its own snapshot and keeps the earlier one. Health going 1, 2, 3 on one
    // cell pushes only the snapshot with 1, and a single undo returns there. An edit with another
    // tag in between ends the run, so tags A, B, A make three steps.
    const bool merge = !tag.empty() && tag == mLastTag && !mUndo.empty();
    if (!merge) mUndo.push_back(std::move(before));
    mLastTag = std::string(tag);
}

bool LevelEditorSession::Undo() {
    // Ends any run of merged edits; otherwise the next edit with the same tag would join an older
    // step and could not be undone on its own.
    mLastTag.clear();
    if (mUndo.empty()) {
        mMessage = "nothing to undo";
        return false;
    }
    const std::shared_ptr<Snapshot> last = mUndo.back();
    mUndo.pop_back();
    Restore(*last);
    mMessage = "undone";
    return true;
}

bool LevelEditorSession::Press(std::string_view button) {
    // True means that the name is known, even when there was nothing to undo.
    if (button == "Undo") return Undo(), true;
    const Button* found = nullptr;
    for (const Button& b : kButtons)
        if (button == b.Info.Label || button == b.Operation) found = &b;
    if (found == nullptr) return false;
    // Edit with an empty tag would end a run of merged edits too, but reloading and saving do not
    // pass through Edit.
    mLastTag.clear();
    const std::string op = found->Operation;
    LevelEditorManager& m = mManager;
    // Runs outside Edit and so leaves no undo step.
    if (op == "ReloadChess")
        m.ReloadChess();
    else if (op == "ResetGridAssign")
        Edit("", [&] { m.ResetGridAssign(); });
    else if (op == "CreateGirdNode")
        Edit("", [&] {
            // The grid's size is checked before its cells are made.
            CheckSize(BoardName(), m.Row, m.Column, GridCells(m.Row, m.Column));
            m.CreateGirdNode();
            // Dropped inside the edit, after the snapshot was taken, so undoing brings back the
            // old selection along with the old cells.
            mSelected.reset();
        });
    else if (op == "SaveGridGraph")
        SaveBoard();
    else if (op == "LoadDyePlan") {
        // Tested before Edit so that a press without a plan adds no empty undo step.
        if (!m.mGridGraph || !m.mGridGraph->DrawingBoard) {
            mMessage = "the board has no colouring plan";
            return true;
        }
        Edit("", [&] { m.LoadDyePlan(); });
    } else if (op == "ShowDyePlan")
        Edit("", [&] { m.ShowDyePlan(); });
    else if (op == "HideDyePlan")
        Edit("", [&] { m.HideDyePlan(); });
    else if (op == "SaveDyePlan")
        SavePlan();
    // The two saves have already set a message with the file or the reason for not saving, which
    // must not be overwritten.
    if (op != "SaveGridGraph" && op != "SaveDyePlan" && op != "LoadDyePlan") mMessage = found->Info.English;
    if (op == "LoadDyePlan") mMessage = "colouring plan loaded and shown";
    return true;
}

bool LevelEditorSession::Select(NodePosition position) {
    // Goes by the cells that exist, not by Row and Column, so a cell outside the rectangle can be
    // selected as well.
    if (mManager.CellAt(position) == nullptr) {
        mSelected.reset();
        return false;
    }
    mSelected = position;
    return true;
}

bool LevelEditorSession::SelectAt(engine::Vec2 p) {
    const LevelEditorManager& m = mManager;
    const BoardLayout layout(m.Row, m.Column, m.UnitLength, m.Gap, m.Scale);
    const float pitch = layout.Pitch();
    // Written as a negated comparison so that a NaN pitch is turned away along with zero and
    // negative ones before the division below.
    if (!(pitch > 0.0f)) return Select({-1, -1}), false;
    const engine::Vec2 s = layout.StartPos();
    // Distance from StartPos in cells, then rounded to the nearest index. With a start of -2 and a
    // pitch of 1, x = 0.4 gives 2.4 and column 2, while x = 0.6 gives 2.6 and column 3.
    const float fx = (p.x - s.x) / pitch, fy = (p.y - s.y) / pitch;
    // Bounds the values before rounding, since lround and the narrowing to 32 bits give no useful
    // result for NaN, infinity or huge numbers.
    if (!std::isfinite(fx) || !std::isfinite(fy) || std::fabs(fx) > 1e6f || std::fabs(fy) > 1e6f)
        return Select({-1, -1}), false;
    return Select({static_cast<std::int32_t>(std::lround(fx)), static_cast<std::int32_t>(std::lround(fy))});
}

void LevelEditorSession::RedrawSelected() {
    if (!mSelected) return;
    if (GridNodeGO* cell = mManager.CellAt(*mSelected)) LevelEditorManager::Redraw(*cell);
}

void LevelEditorSession::SetStatus(GridStatus status) {
    GridNodeGO* cell = mSelected ? mManager.CellAt(*mSelected) : nullptr;
    // Setting the value a cell already has returns early, so it costs no undo step. The other
    // field setters do the same.
    if (cell == nullptr || cell->NodeData->Status == status) return;
    // The cell pointer stays good inside the edit because Take only reads. After a refused edit
    // Restore has rebuilt the objects, so the pointer must not be used once Edit has thrown.
    Edit("", [&] {
        cell->NodeData->Status = status;
        // A piece needs a health of at least 1: an empty cell with health 0 becomes a piece with
        // 1, while a stored 3 is kept.
        if (status == GridStatus::Busy && cell->NodeData->Health < 1) cell->NodeData->Health = 1;
        RedrawSelected();
    });
}

void LevelEditorSession::SetHealth(std::int32_t health) {
    GridNodeGO* cell = mSelected ? mManager.CellAt(*mSelected) : nullptr;
    if (cell == nullptr || cell->NodeData->Health == health) return;
    // The position is part of the tag, so dragging the health of one cell is one step and going on
    // to another cell starts a new one.
    Edit("health " + mSelected->ToString(), [&] {
        cell->NodeData->Health = health;
        RedrawSelected();
    });
}

void LevelEditorSession::SetTip(TipType tip) {
    GridNodeGO* cell = mSelected ? mManager.CellAt(*mSelected) : nullptr;
    if (cell == nullptr || cell->NodeData->Tip == tip) return;
    Edit("", [&] { cell->NodeData->Tip = tip; });
}

void LevelEditorSession::SetDye(DyePlan plan) {
    GridNodeGO* cell = mSelected ? mManager.CellAt(*mSelected) : nullptr;
    // Without an entry there is nothing to copy and change, so the call does nothing.
    if (cell == nullptr || !cell->NodeDye() || cell->NodeDye()->DyePlanType == plan) return;
    Edit("", [&] {
        // The entry is replaced, not changed in place: the undo step holds the old one.
        auto entry = std::make_shared<NodeDye>(cell->NodeDye()->Copy());
        entry->DyePlanType = plan;
        cell->SetNodeDye(entry);
        RedrawSelected();
    });
}

bool LevelEditorSession::ApplyKey(engine::KeyCode key) {
    if (key == Key::U) return Undo(), true;
    if (mSelected && (key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down)) {
        NodePosition next = *mSelected;
        next.X += key == Key::Right ? 1 : key == Key::Left ? -1 : 0;
        next.Y += key == Key::Up ? 1 : key == Key::Down ? -1 : 0;
        // At the edge, or beside a gap, the selection stays where it is, yet the key still counts
        // as used.
        if (mManager.CellAt(next)) mSelected = next;
        return true;
    }
    GridNodeGO* cell = mSelected ? mManager.CellAt(*mSelected) : nullptr;
    if (cell == nullptr) return false;
    switch (key) {
    case Key::Num0: SetStatus(GridStatus::Empty); return true;
    case Key::Num1:
    case Key::Num2:
    case Key::Num3: {
        // Relies on the digit keys having consecutive codes: Num2 minus Num0 is 2.
        const std::int32_t health = static_cast<std::int32_t>(key) - static_cast<std::int32_t>(Key::Num0);
        if (cell->NodeData->Status == GridStatus::Busy && cell->NodeData->Health == health) return true;
        // Status and health change in one edit, so one undo takes back both. Calling SetStatus and
        // then SetHealth would make two steps.
        Edit("", [&] {
            cell->NodeData->Status = GridStatus::Busy;
            cell->NodeData->Health = health;
            RedrawSelected();
        });
        return true;
    }
    case Key::O: SetStatus(GridStatus::Obstacle); return true;
    case Key::H: SetStatus(GridStatus::Hide); return true;
    case Key::T: SetTip(cell->NodeData->Tip == TipType::Tag ? TipType::Normal : TipType::Tag); return true;
    default: return false;
    }
}

// The asset's own cell list may lag behind the editor until SaveGridGraph runs, so settings and
// cells are taken from the manager. The solution is still shared with the manager's graph and
// should only be read through the result.
GridGraph LevelEditorSession::EditedGraph() const {
    GridGraph graph = mManager.mGridGraph ? *mManager.mGridGraph : GridGraph{};
    graph.ID = mManager.ID;
    graph.Row = mManager.Row;
    graph.Column = mManager.Column;
    graph.UnitLength = mManager.UnitLength;
    graph.Gap = mManager.Gap;
    graph.Scale = mManager.Scale;
    graph.gridNodes.clear();
    for (const GridNode& node : mManager.mGridNodes) graph.gridNodes.push_back(node.Copy());
    return graph;
}

std::string LevelEditorSession::OwnRecordKey() const {
    // The link found at opening holds only while the board is still that file; after saving
    // elsewhere, the name is derived from the new key.
    if (!mOpenedRecordKey.empty() && SameFile(mFile, mOpenedFile)) return mOpenedRecordKey;
    if (mKey.empty()) return {};
    std::string key = mKey;
    // "levels/a.json" becomes "levels/a.record.json". A key without that ending keeps its whole
    // name and gets the suffix added.
    if (key.size() > 5 && key.compare(key.size() - 5, 5, ".json") == 0) key.resize(key.size() - 5);
    return key + ".record.json";
}

void LevelEditorSession::SetRecord(RecordChess record) {
    if (!mManager.mGridGraph) throw std::runtime_error("no board is open");
    const std::string key = OwnRecordKey();
    if (key.empty())
        throw std::runtime_error("cannot record: the board is not inside the assets folder " +
                                 engine::AssetPaths::Root().string() + ", so no asset key can refer to its solution");
    auto shared = std::make_shared<RecordChess>(std::move(record));
    shared->AssetKey = key;
    Edit("", [&] {
        mManager.mGridGraph->RecordChessPlan = shared;
        mManager.mGridGraph->RecordChessPlanKey = key;
        // Set inside the edit so that an undo also restores the earlier flag.
        mRecordUnsaved = true;
    });
}

bool LevelEditorSession::FollowRecord() {
    GridGraph* graph = mManager.mGridGraph.get();
    // Without a solution there is nothing to redirect, which counts as success.
    if (graph == nullptr || !graph->RecordChessPlan) return true;
    const std::string own = OwnRecordKey();
    if (graph->RecordChessPlanKey == own) return true;
    if (own.empty()) return false;
    // A copy: the solution object the undo steps hold keeps its key.
    auto copy = std::make_shared<RecordChess>(*graph->RecordChessPlan);
    copy->AssetKey = own;
    graph->RecordChessPlan = std::move(copy);
    graph->RecordChessPlanKey = own;
    // The solution has not been written under its new key yet, so the next save has to write it.
    mRecordUnsaved = true;
    return true;
}

void LevelEditorSession::SaveBoard() {
    if (mFile.empty()) throw std::runtime_error("the new board has no file yet: save it as a file first");
    if (!mManager.mGridGraph) throw std::runtime_error("no board is open");
    // An edit after saving starts a new step; merged into the old one, its undo would jump back
    // past the saved state.
    mLastTag.clear();
    // A new solution is written only to this board's own file, never to the one of the board it
    // was opened as (an undo can bring that link back).
    std::string kept;
    if (mRecordUnsaved && !FollowRecord()) {
        kept = "; the new solution is not saved: a board outside the assets folder " +
               engine::AssetPaths::Root().string() + " has no solution file of its own";
        // Cleared so that the write below is skipped; the board itself is still saved and the
        // message says what was left out.
        mRecordUnsaved = false;
    }
    // Has to come before the text is made, because the text is built from mGridGraph and not from
    // the editor's own cells.
    mManager.SaveGridGraph();
    const GridGraph& graph = *mManager.mGridGraph;
    // The text first: a board the writer refuses leaves every file as it was.
    const std::string text = BoardAssetWriter::GridGraphToText(graph);
    // A read-only board is refused before its solution is written beside it.
    BoardAssetWriter::CheckReplaceable(mFile, mFile.string());
    if (mRecordUnsaved && graph.RecordChessPlan)
        BoardAssetWriter::SaveRecordChess(*graph.RecordChessPlan, graph.RecordChessPlanKey);
    mRecordUnsaved = false;
    BoardAssetWriter::WriteFileAtomically(mFile, text, mFile.string());
    // Reached only once the file is written, so a failed write leaves the earlier saved print in
    // place.
    MarkBoardSaved();
    mMessage = "saved " + mFile.string() + kept;
    for (const std::string& w : Warnings()) mMessage += "; warning: " + w;
}

void LevelEditorSession::SaveBoardAs(const std::filesystem::path& file) {
    // Has to be worked out before mFile is overwritten, or the two paths would always match.
    const bool moved = !SameFile(file, mFile);
    mFile = file;
    // Outside the assets there is no key. The empty one makes OwnRecordKey return nothing, which
    // keeps the solution from being written.
    mKey = BoardLocator::KeyOf(file).value_or(std::string());
    if (mManager.mGridGraph) mManager.mGridGraph->AssetKey = mKey;
    // The solution goes with the board to a file of its own; outside the assets the link stays
    // (the board still shows its hints) but is never written through.
    if (moved) FollowRecord();
    SaveBoard();
}

void LevelEditorSession::SavePlan() {
    mLastTag.clear();
    if (!mManager.mGridGraph || !mManager.mGridGraph->DrawingBoard) {
        mMessage = "the board has no colouring plan";
        return;
    }
    const DrawingBoard& plan = *mManager.mGridGraph->DrawingBoard;
    // SaveDrawingBoard changes the entries in place, so the old ones are kept to be put back if
    // writing the file fails.
    const std::vector<NodeDye> before = plan.DyeList;
    // Compared with the asset's cells, not the editor's. A plan of 25 entries for a board since
    // saved with 36 cells is refused before anything changes.
    if (plan.DyeList.size() != mManager.mGridGraph->gridNodes.size()) {
        mMessage = "colouring plan not saved: it has " + std::to_string(plan.DyeList.size()) + " entries for " +
                   std::to_string(mManager.mGridGraph->gridNodes.size()) + " saved cells (load it again)";
        return;
    }
    mManager.SaveDrawingBoard();
    try {
        BoardAssetWriter::SaveDrawingBoard(plan, mManager.mGridGraph->DrawingBoardKey);
    } catch (...) {
        mManager.mGridGraph->DrawingBoard->DyeList = before;
        throw;
    }
    MarkPlanSaved();
    mMessage = "saved the colouring plan " + mManager.mGridGraph->DrawingBoardKey;
}

std::vector<std::string> LevelEditorSession::Warnings() const {
    std::vector<std::string> out;
    const LevelEditorManager& m = mManager;
    int pieces = 0, outside = 0;
    std::optional<NodePosition> firstOutside, doubled;
    std::unordered_set<NodePosition> seen;
    for (const GridNode& node : m.mGridNodes) {
        if (node.Status == GridStatus::Busy) ++pieces;
        const NodePosition p = node.Position;
        // X runs along the columns and Y along the rows: with Row 3 and Column 5, X may be 0 to 4
        // and Y 0 to 2.
        if (p.X < 0 || p.X >= m.Column || p.Y < 0 || p.Y >= m.Row) {
            if (!firstOutside) firstOutside = p;
            ++outside;
        }
        // Inserting fails for a position already seen. Only the first such position is reported,
        // however many there are.
        if (!seen.insert(p).second && !doubled) doubled = p;
    }
    if (pieces == 0) out.push_back("the board has no piece");
    if (outside > 0)
        out.push_back(std::to_string(outside) + " cell(s) outside the " + std::to_string(m.Row) + " x " +
                      std::to_string(m.Column) + " rectangle, the first at " + firstOutside->ToString());
    if (doubled) out.push_back("two cells at " + doubled->ToString());
    return out;
}

std::string LevelEditorSession::BoardPrint() const {
    const LevelEditorManager& m = mManager;
    std::ostringstream out;
    // Nine significant digits tell any two floats apart. With the default six, 0.1234567 and
    // 0.1234568 would print alike and the edit would go unnoticed.
    out.precision(9);
    out << m.ID << ' ' << m.Row << ' ' << m.Column << ' ' << m.UnitLength << ' ' << m.Gap << ' ' << m.Scale << '|';
    for (const GridNode& n : m.mGridNodes)
        out << n.Position.X << ',' << n.Position.Y << ',' << n.Scale << ',' << static_cast<int>(n.Status) << ','
            << n.Health << ',' << static_cast<int>(n.Tip) << ';';
    if (const GridGraph* g = m.mGridGraph.get()) {
        // Each text follows its length, so moving a letter between fields shows: "ab" and "c"
        // print as 2:ab1:c, "a" and "bc" as 1:a2:bc.
        out << '|' << g->RecordChessPlanKey << '|' << g->IsEnableStartWord << g->IsEnableDyeSelect << '|'
            << g->StartWord.size() << ':' << g->StartWord << g->DyeSelectInfo.Question.size() << ':'
            << g->DyeSelectInfo.Question << g->DyeSelectInfo.No.size() << ':' << g->DyeSelectInfo.No
            << g->DyeSelectInfo.Yes.size() << ':' << g->DyeSelectInfo.Yes << g->WinWord.size() << ':' << g->WinWord;
        for (const std::string& w : g->RandomWords) out << w.size() << ':' << w;
    }
    return out.str();
}

std::string LevelEditorSession::PlanPrint() const {
    const LevelEditorManager& m = mManager;
    // A board without a plan gives the same empty print each time, so it never counts as having
    // plan changes.
    if (!m.mGridGraph || !m.mGridGraph->DrawingBoard) return {};
    // The plan as "保存配色方案" would write it: the asset's entries with the cells' own on top.
    std::vector<NodeDye> list = m.mGridGraph->DrawingBoard->DyeList;
    for (GridNodeGO* cell : m.GirdNodeList) {
        const auto dye = cell->NodeDye();
        if (!dye) continue;
        // Matched by position and not by index. Every entry at that position is updated, and a
        // cell without a matching entry adds nothing.
        for (NodeDye& entry : list)
            if (entry.Position == dye->Position) entry.DyePlanType = dye->DyePlanType;
    }
    std::ostringstream out;
    for (const NodeDye& e : list)
        out << e.Position.X << ',' << e.Position.Y << ',' << static_cast<int>(e.DyePlanType) << ';';
    return out.str();
}
