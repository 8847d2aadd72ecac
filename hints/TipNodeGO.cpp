// One drawn cell of a step picture.
// SPDX-License-Identifier: MIT
#include "hints/TipNodeGO.h"

#include <string>

// Redraws a cell from its NodeData: the sprite comes from Settings by status and mark, then the
// number is refreshed. Without Settings the sprite is cleared, and an absent renderer or label is
// skipped.
void TipNodeGO::Reload() {
    if (engine::SpriteRenderer* renderer = mSpriteRenderer.Get())
        renderer->sprite = Settings ? Settings->GetSpriteByStatus(NodeData.Status, NodeData.Tip) : nullptr;
    RefreshTextMesh();
}

void TipNodeGO::RefreshTextMesh() {
    engine::WorldText* label = HealthLabel.Get();
    if (label == nullptr) return;
    if (NodeData.Status == GridStatus::Busy && NodeData.Health != 1)
        label->SetText(std::to_string(NodeData.Health));
    else
        label->SetText("");
}
