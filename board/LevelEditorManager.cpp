// The level editor's operations on the cells, the board asset and its colouring plan.
// SPDX-License-Identifier: MIT
#include "board/LevelEditorManager.h"

#include <stdexcept>
#include <unordered_map>

#include "board/BoardLayout.h"
#include "board/GridHelp.h"
#include "board/GridNodeGO.h"
#include "board/NodeDyeGO.h"
#include "engine/Engine.h"
#include "engine/Input.h"

namespace {

// The index of every plan entry by position; a doubled position is an error naming it.
std::unordered_map<NodePosition, std::size_t> IndexPlan(const DrawingBoard& plan, const char* doing) {
    std::unordered_map<NodePosition, std::size_t> index;
    for (std::size_t i = 0; i < plan.DyeList.size(); ++i) {
        // Later lookups go by position, so with two entries at one position it would be unclear
        // which one a cell loads from or saves to.
        if (!index.emplace(plan.DyeList[i].Position, i).second)
            throw std::runtime_error(std::string(doing) + ": the colouring plan has two entries at " +
                                     plan.DyeList[i].Position.ToString());
    }
    return index;
}

// Gives an index into DyeList, not a pointer, so one lookup serves both reading the plan and
// writing to it.
std::size_t EntryFor(const std::unordered_map<NodePosition, std::size_t>& index, NodePosition position,
                     const char* doing) {
    auto it = index.find(position);
    if (it == index.end())
        throw std::runtime_error(std::string(doing) + ": the colouring plan has no entry for the cell at " +
                                 position.ToString());
    return it->second;
}

} // namespace

engine::Vec2 LevelEditorManager::StartPos() const {
    return BoardLayout(Row, Column, UnitLength, Gap, Scale).StartPos();
}

void LevelEditorManager::Start() {
    // The asset's cells are copied, so edits stay in the editor until SaveGridGraph.
    if (mGridGraph) LoadGridGraph(mGridGraph.get());
}

void LevelEditorManager::Update() {
    if (engine::Engine::Current().GetInput().GetKeyDown(engine::KeyCode::Space)) ReloadChess();
}

void LevelEditorManager::LoadGridGraph(const GridGraph* rGridGraph) {
    if (rGridGraph == nullptr) return;
    ID = rGridGraph->ID;
    Row = rGridGraph->Row;
    Column = rGridGraph->Column;
    UnitLength = rGridGraph->UnitLength;
    Gap = rGridGraph->Gap;
    Scale = rGridGraph->Scale;
    // The objects of a previous board show cells of the list about to be replaced.
    ClearGirdNodeList();
    mGridNodes.clear();
    mGridNodes.reserve(rGridGraph->gridNodes.size());
    for (const GridNode& node : rGridGraph->gridNodes) mGridNodes.push_back(node.Copy());
    // Runs as a separate loop after the list is complete. The cell objects point at elements of
    // mGridNodes, and appending while they exist could move those elements.
    for (GridNode& node : mGridNodes) CreateGridNodeGO(node);
}

void LevelEditorManager::CreateGridNodeGO(GridNode& item) {
    GridNodeGO* cell = GridNodeGO::Make(CellTemplate, GridParent.Get(), item,
                                        BoardLayout(Row, Column, UnitLength, Gap, Scale), "LevelEditorManager");
    Redraw(*cell);
    // Appending here keeps GirdNodeList in the order the cells are passed in, which
    // ResetGridAssign relies on to match old and new objects by index.
    GirdNodeList.push_back(cell);
}

void LevelEditorManager::ClearGirdNodeList() {
    for (GridNodeGO* cell : GirdNodeList) {
        // Objects that are gone or already queued for destruction are skipped. IsDestroyed is
        // asked first, so gameObject() is not called on a destroyed component.
        if (!cell->IsDestroyed() && !cell->gameObject().IsPendingDestroy())
            engine::Object::Destroy(&cell->gameObject());
    }
    GirdNodeList.clear();
}

void LevelEditorManager::CreateGirdNode() {
    ClearGirdNodeList();
    mGridNodes.clear();
    // Without the test a negative size would convert to a huge unsigned value and the reserve
    // would fail. With a zero or negative size the loops do not run either, and the board ends up
    // empty. The product is taken in size_t to avoid 32-bit overflow.
    if (Row > 0 && Column > 0) mGridNodes.reserve(static_cast<std::size_t>(Row) * static_cast<std::size_t>(Column));
    // The outer loop is over columns: Row 2 and Column 3 give (0,0), (0,1), (1,0), (1,1), (2,0),
    // (2,1).
    for (std::int32_t x = 0; x < Column; ++x) {
        for (std::int32_t y = 0; y < Row; ++y) {
            GridNode node;
            node.Position = {x, y};
            node.Status = GridStatus::Empty;
            node.Health = 1;
            node.Tip = TipType::Normal;
            node.Scale = Scale;
            // Comes last because the colour is worked out from the node, whose other fields must
            // be filled in by then.
            node.Color = GridHelp::GetColorByGridNode(node);
            mGridNodes.push_back(node);
        }
    }
    for (GridNode& node : mGridNodes) CreateGridNodeGO(node);
}

void LevelEditorManager::ResetGridAssign() {
    // The plan entries the objects carry belong to the cells, not to the objects: keep them.
    std::vector<std::shared_ptr<NodeDye>> dyes;
    // Collected before the objects are cleared; the shared pointers keep the entries alive
    // meanwhile. An object without an entry adds a null one, so the indexes still line up.
    for (GridNodeGO* cell : GirdNodeList) dyes.push_back(cell->NodeDye());
    ClearGirdNodeList();
    for (GridNode& node : mGridNodes) CreateGridNodeGO(node);
    for (std::size_t i = 0; i < GirdNodeList.size() && i < dyes.size(); ++i) {
        GirdNodeList[i]->SetNodeDye(dyes[i]);
        // CreateGridNodeGO drew the cell before it had its entry, so it is drawn again with it.
        Redraw(*GirdNodeList[i]);
    }
}

void LevelEditorManager::ReloadChess() {
    for (GridNodeGO* cell : GirdNodeList) Redraw(*cell);
}

void LevelEditorManager::SaveGridGraph() {
    if (!mGridGraph) return;
    mGridGraph->ID = ID;
    mGridGraph->Row = Row;
    mGridGraph->Column = Column;
    mGridGraph->Scale = Scale;
    mGridGraph->UnitLength = UnitLength;
    mGridGraph->Gap = Gap;
    // Refreshes the colours in the edited cells before copying, as a status may have changed since
    // they were computed.
    for (GridNode& node : mGridNodes) node.Color = GridHelp::GetColorByGridNode(node);
    mGridGraph->gridNodes.clear();
    mGridGraph->gridNodes.reserve(mGridNodes.size());
    for (const GridNode& node : mGridNodes) mGridGraph->gridNodes.push_back(node.Copy());
}

void LevelEditorManager::LoadDyePlan() {
    LoadDrawingBoard();
    ShowDyePlan();
}

void LevelEditorManager::CreateDrawingBoard() {
    if (!mGridGraph || !mGridGraph->DrawingBoard) return;
    DrawingBoard& plan = *mGridGraph->DrawingBoard;
    // Only the counts are compared here; whether the positions match is found out when
    // LoadDrawingBoard looks up each cell.
    if (plan.DyeList.size() == mGridGraph->gridNodes.size()) return;
    plan.DyeList.clear();
    for (const GridNode& node : mGridNodes) {
        NodeDye entry;
        entry.Position = node.Position;
        entry.DyePlanType = DyePlan::Default;
        plan.DyeList.push_back(entry);
    }
}

void LevelEditorManager::LoadDrawingBoard() {
    constexpr const char* kDoing = "loading the colouring plan";
    // Runs first so that a plan of the wrong size is rebuilt before it is indexed.
    CreateDrawingBoard();
    if (!mGridGraph || !mGridGraph->DrawingBoard) return;
    const DrawingBoard& plan = *mGridGraph->DrawingBoard;
    const auto index = IndexPlan(plan, kDoing);
    // Every entry is found before the first cell gets one, so a refused plan reaches no cell.
    std::vector<std::size_t> entries;
    // entries[c] belongs to GirdNodeList[c], which the loop below relies on. Cells receive copies,
    // so changing a tint reaches the plan only through SaveDrawingBoard.
    for (GridNodeGO* cell : GirdNodeList) entries.push_back(EntryFor(index, cell->NodeData->Position, kDoing));
    for (std::size_t c = 0; c < GirdNodeList.size(); ++c)
        GirdNodeList[c]->SetNodeDye(std::make_shared<NodeDye>(plan.DyeList[entries[c]].Copy()));
}

void LevelEditorManager::ShowDyePlan() {
    for (GridNodeGO* cell : GirdNodeList) {
        // The flag is kept in the edited cell, not in the object that draws it, so each change
        // needs a redraw to be seen.
        cell->NodeData->UseDyePlan = true;
        Redraw(*cell);
    }
}

void LevelEditorManager::HideDyePlan() {
    for (GridNodeGO* cell : GirdNodeList) {
        cell->NodeData->UseDyePlan = false;
        Redraw(*cell);
    }
}

void LevelEditorManager::SaveDyePlan() { SaveDrawingBoard(); }

void LevelEditorManager::SaveDrawingBoard() {
    constexpr const char* kDoing = "saving the colouring plan";
    if (!mGridGraph || !mGridGraph->DrawingBoard) return;
    DrawingBoard& plan = *mGridGraph->DrawingBoard;
    if (plan.DyeList.size() != mGridGraph->gridNodes.size()) return;
    const auto index = IndexPlan(plan, kDoing);
    // Every entry is found before the first is written, so a refused save changes nothing.
    std::vector<std::pair<std::size_t, std::shared_ptr<NodeDye>>> writes;
    for (GridNodeGO* cell : GirdNodeList) {
        auto dye = cell->NodeDye();
        if (!dye)
            throw std::runtime_error(std::string(kDoing) + ": the cell at " + cell->NodeData->Position.ToString() +
                                     " carries no plan entry (load the plan first)");
        // Pairs the plan index with the cell's entry; dye is moved from only after its position
        // has been found.
        writes.emplace_back(EntryFor(index, cell->NodeData->Position, kDoing), std::move(dye));
    }
    for (const auto& [i, dye] : writes) dye->CopyToValue(plan.DyeList[i]);
}

// A linear search, which returns the first match in cell order.
GridNodeGO* LevelEditorManager::CellAt(NodePosition position) const {
    for (GridNodeGO* cell : GirdNodeList)
        if (cell->NodeData->Position.Equals(position)) return cell;
    return nullptr;
}

// Reload writes to the cell as well as drawing it, so the health is read beforehand. A fresh empty
// cell with health 1 is set to 0 by the drawing and put back to 1 here. For a piece the value is
// not put back, so one at health 0 stays raised to 1.
void LevelEditorManager::Redraw(GridNodeGO& cell) {
    GridNode* node = cell.NodeData;
    if (node == nullptr) return;
    const std::int32_t health = node->Health;
    cell.Reload();
    if (node->Status == GridStatus::Empty) node->Health = health;
}
