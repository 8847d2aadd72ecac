// The level editor's component: lays out a board's cells with the play cell objects, redraws
// them, writes them back into the board asset, and loads, shows, hides and saves the colouring plan.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/GridGraph.h"
#include "board/GridNode.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Vec2.h"

class GridNodeGO;

class LevelEditorManager : public engine::Component {
public:
    // The inspector's buttons: label, the English line shown with it, and what it does.
    struct ButtonInfo {
        const char* Label;
        const char* English;
    };
    static constexpr ButtonInfo kReload{"Reload", "redraw every cell"};
    static constexpr ButtonInfo kResetGridAssign{"重新设置棋盘布局", "lay the cells out again"};
    static constexpr ButtonInfo kCreateGirdNode{"重新铺满网格节点", "fresh grid of empty cells"};
    static constexpr ButtonInfo kSaveGridGraph{"保存关卡", "save the board"};
    static constexpr ButtonInfo kLoadDyePlan{"加载配色方案", "load the colouring plan"};
    static constexpr ButtonInfo kShowDyePlan{"显示配色方案", "show the colouring plan"};
    static constexpr ButtonInfo kHideDyePlan{"隐藏配色方案", "hide the colouring plan"};
    static constexpr ButtonInfo kSaveDyePlan{"保存配色方案", "save the colouring plan"};

    // Set in the scene editor: the board asset being edited (none: opening does nothing).
    std::shared_ptr<GridGraph> mGridGraph;
    // Set in the scene editor: makes one cell object (GridNodeGO, and NodeDyeGO for the plan).
    engine::Template CellTemplate;
    // Set in the scene editor: parent of the cell objects; its origin is the board's centre.
    engine::Ref<engine::GameObject> GridParent;

    // The cell objects shown, in cell order.
    std::vector<GridNodeGO*> GirdNodeList;

    // Layout settings, from the scene editor or the asset.
    std::int32_t ID = 0;
    std::int32_t Row = 5;
    std::int32_t Column = 5;
    float UnitLength = 1.5f;
    float Gap = 0.5f;
    float Scale = 1.5f;

    // The cells being edited; each cell object shows one of them (GridNodeGO::NodeData points
    // here), so the list is only replaced together with the objects.
    std::vector<GridNode> mGridNodes;

    // The centre of cell (0, 0) by the editor's own Row, Column, UnitLength and Gap.
    engine::Vec2 StartPos() const;

    // Copies the settings and cells of the asset and makes the cell objects (nullptr does nothing).
    void LoadGridGraph(const GridGraph* rGridGraph);
    // Makes one cell object for item, under GridParent as the last child, placed, scaled and
    // named by the layout of the editor's settings, and redrawn.
    void CreateGridNodeGO(GridNode& item);
    // Destroys every cell object (at the end of the frame) and empties GirdNodeList.
    void ClearGirdNodeList();
    // A fresh Row x Column grid of empty cells, column by column.
    void CreateGirdNode();
    // The cell objects made again for the cells being edited, with the current settings.
    void ResetGridAssign();
    // Every cell object redraws itself.
    void ReloadChess();
    // The asset takes the settings and copies of the cells; its other fields are kept.
    void SaveGridGraph();

    // LoadDrawingBoard, then ShowDyePlan.
    void LoadDyePlan();
    // CreateDrawingBoard, then every cell object gets a copy of the plan's entry at its position.
    // Throws std::runtime_error naming the position of a doubled or missing entry, before any
    // cell object changes.
    void LoadDrawingBoard();
    // A plan whose entry count differs from the asset's cell count becomes one Default entry
    // per cell being edited; a plan of the right size is kept.
    void CreateDrawingBoard();
    void ShowDyePlan();
    void HideDyePlan();
    // SaveDrawingBoard.
    void SaveDyePlan();
    // When the plan's entry count equals the asset's cell count, every cell object's entry is
    // written into the plan's entry at its position; otherwise nothing happens. Throws
    // std::runtime_error naming the position of a doubled or missing entry, or of the first
    // cell object without an entry (the plan was not loaded), before the plan changes.
    void SaveDrawingBoard();

    // The cell object at a board position, or nullptr.
    GridNodeGO* CellAt(NodePosition position) const;

    // Redraws one cell object. The drawing normalises an empty cell's health to 0; the editor
    // keeps the value the author's cell holds, so drawing alone never changes a board.
    static void Redraw(GridNodeGO& cell);

protected:
    // Before the first frame: opens the asset, if one is set.
    void Start() override;
    // Space redraws every cell.
    void Update() override;
};
