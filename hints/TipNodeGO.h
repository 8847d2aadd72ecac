// One drawn cell of a step picture on the replay board: its sprite and its health number.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "board/GridNode.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "hints/LevelTipGridSO.h"

class TipNodeGO : public engine::Component {
public:
    // Set on the template.
    std::shared_ptr<const LevelTipGridSO> Settings;
    engine::Ref<engine::SpriteRenderer> mSpriteRenderer;
    engine::Ref<engine::WorldText> HealthLabel;
    // Set when the cell is created.
    GridNode NodeData;

    // The sprite for the cell's status and mark, then the number.
    void Reload();
    // The health in decimal over a piece whose health is not 1; otherwise no text.
    void RefreshTextMesh();
};
