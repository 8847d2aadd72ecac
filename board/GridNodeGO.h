// Draws a board cell: its status picture, its health number and its colouring-plan tint.
#pragma once

#include <memory>

#include "board/GridNode.h"
#include "board/LevelGridSO.h"
#include "board/NodeDye.h"
#include "engine/Component.h"

namespace engine {
class SpriteRenderer;
class WorldText;
} // namespace engine

class NodeDyeGO;
class RunNodeHandler;

class GridNodeGO : public engine::Component {
public:
    GridNodeGO();

    // Set in the scene editor (the cell template). Drawing parts that are absent are skipped.
    std::shared_ptr<const LevelGridSO> Settings;
    NodeDyeGO* NodeDyeG0 = nullptr;
    RunNodeHandler* Handler = nullptr;
    engine::WorldText* HealthLabel = nullptr;
    engine::SpriteRenderer* mSpriteRenderer = nullptr; // the main picture

    // The cell shown. Until the level run assigns its run-time cell it is this object's own.
    GridNode* NodeData = nullptr;

    // The colouring-plan entry the cell carries (nullptr without a holder or an entry).
    std::shared_ptr<::NodeDye> NodeDye() const;
    void SetNodeDye(std::shared_ptr<::NodeDye> rNodeDye);

    // Redraws from NodeData: picture by status, an empty cell's health to 0, a piece's to at
    // least 1, then the label.
    void Reload();
    // The health as a number for a piece whose health is not 1; otherwise no text.
    void RefreshTextMesh();
    // The plain board square (shown under every effect); the number and tint are kept.
    void ShowBoard();
    void DisplayMainTexBg(bool bShow);

protected:
    // Runs when the cell is created: draws the template's own cell.
    void Awake() override;

private:
    GridNode mOwnNode;
};
