// Draws a board cell: its status picture, its health number and its colouring-plan tint.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <memory>

#include "board/BoardLayout.h"
#include "board/CellExtras.h"
#include "board/GridNode.h"
#include "board/LevelGridSO.h"
#include "board/NodeDye.h"
#include "engine/Component.h"
#include "engine/Template.h"

namespace engine {
class SpriteRenderer;
class WorldText;
} // namespace engine

class NodeDyeGO;
class RunNodeHandler;

class GridNodeGO : public engine::Component {
public:
    GridNodeGO();

    // Makes one cell from the template under parent, tied to item, placed, scaled and named by
    // the layout and last among its siblings. Throws std::logic_error naming owner when there is
    // no template or the template makes no object or one without a GridNodeGO.
    static GridNodeGO* Make(const engine::Template& cellTemplate, engine::GameObject* parent, GridNode& item,
                            const BoardLayout& layout, const char* owner);

    // Set in the scene editor (the cell template). Drawing parts that are absent are skipped.
    std::shared_ptr<const LevelGridSO> Settings;
    NodeDyeGO* NodeDyeG0 = nullptr;
    RunNodeHandler* Handler = nullptr;
    engine::WorldText* HealthLabel = nullptr;          // with Extras: made when a piece is first drawn
    engine::SpriteRenderer* mSpriteRenderer = nullptr; // the main picture
    // Health marks on a piece: one dot per point of health up to kMaxPips, the same way at
    // every value, so health reads at a glance and without colour. Beyond that the label's
    // number is shown instead.
    static constexpr int kMaxPips = 3;
    static constexpr float kPipSpacing = 0.24f; // between dot centres, in cell units
    // nullptr until a health that shows that pip is first drawn (when Extras makes them).
    std::array<engine::SpriteRenderer*, kMaxPips> HealthPips{};
    // Makes the parts shown only now and then (markers, effect pictures, pips) when first
    // needed; without it only the parts set above are used.
    std::shared_ptr<const CellExtras> Extras;
    // The part made now if it was not yet; nullptr without Extras.
    engine::GameObject* MakeExtra(CellExtras::Extra extra);

    // The cell shown. Until the level run assigns its run-time cell it is this object's own.
    GridNode* NodeData = nullptr;

    // The colouring-plan entry the cell carries (nullptr without a holder or an entry).
    std::shared_ptr<::NodeDye> NodeDye() const;
    void SetNodeDye(std::shared_ptr<::NodeDye> rNodeDye);

    // Redraws from NodeData: picture by status, an empty cell's health to 0, a piece's to at
    // least 1, then the label.
    void Reload();
    // The health as a number for a piece whose health is not 1; otherwise no text. The marks:
    // the pips for a piece of health 1 to kMaxPips, the number drawn only above that.
    void RefreshTextMesh();
    // How many pips a cell shows.
    int PipCount() const;
    // The plain board square (shown under every effect); the number and tint are kept.
    void ShowBoard();
    void DisplayMainTexBg(bool bShow);

protected:
    // Runs when the cell is created: draws the template's own cell.
    void Awake() override;

private:
    GridNode mOwnNode;
};
