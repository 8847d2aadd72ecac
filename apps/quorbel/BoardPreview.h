// A board drawn and playable with the mouse before the real play scene exists: camera, cell
// sprites from the cell sprite set, health numbers, selection and landing markers, and the
// dissolve effect on a piece that leaves. Level authors use it through --board KEY.
#pragma once

#include <vector>

#include "board/GridGraph.h"
#include "engine/Component.h"
#include "engine/PointerHandlers.h"
#include "engine/render/SpriteSet.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class WorldText;
class Material;
} // namespace engine

class BoardPreview : public engine::Component, public engine::IPointerDownHandler {
public:
    // Builds a main camera fitted to the board and the board's cell objects ("Board/(X, Y)")
    // in the scene being built or the active one. Sprites come from the sprite-set asset.
    static BoardPreview* Build(GridGraph graph, const char* spriteSetKey = "sprites/cells/LevelGridSO.json");

    engine::GameObject* Cell(NodePosition position) const;
    const GridGraph& Graph() const { return mGraph; }
    // Starts the leaving effect on a cell (the dissolve of the piece it showed).
    void PlayLeaveEffect(NodePosition position, float startFade = 1.0f);
    // Redraws every cell from the board's statuses.
    void Refresh();

    void OnPointerDown(const engine::PointerEventData& data) override;

protected:
    void Update() override;

private:
    struct CellView {
        GridNode* node = nullptr;
        engine::GameObject* object = nullptr;
        engine::SpriteRenderer* main = nullptr;
        engine::WorldText* health = nullptr;
        engine::GameObject* select = nullptr;
        engine::GameObject* canArrive = nullptr;
        engine::GameObject* effect = nullptr;
        engine::SpriteRenderer* effectRenderer = nullptr;
        float fade = 1.0f;
        bool fading = false;
    };

    CellView* Find(NodePosition position);
    // The empty cell a jump from `from` over its neighbour in direction d lands on, if legal.
    bool CanJump(NodePosition from, NodePosition to) const;

    GridGraph mGraph;
    engine::SpriteSet mSprites;
    std::vector<CellView> mCells;
    bool mHasSelection = false;
    NodePosition mSelected;
};
