// Cell drawing: status picture, health label and colouring-plan tint.
// SPDX-License-Identifier: MIT
#include "board/GridNodeGO.h"

#include <stdexcept>
#include <string>

#include "board/GridHelp.h"
#include "board/NodeDyeGO.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

GridNodeGO* GridNodeGO::Make(const engine::Template& cellTemplate, engine::GameObject* parent, GridNode& item,
                             const BoardLayout& layout, const char* owner) {
    if (!cellTemplate) throw std::logic_error(std::string(owner) + " has no cell template");
    engine::GameObject* object = cellTemplate(parent);
    if (object == nullptr) throw std::logic_error("the cell template made no object");
    auto* cell = object->GetComponent<GridNodeGO>();
    if (cell == nullptr) {
        engine::Object::Destroy(object);
        throw std::logic_error("the cell template has no GridNodeGO");
    }
    cell->NodeData = &item;
    if (object->Parent() != parent) object->SetParent(parent);
    object->SetAsLastSibling();
    engine::Transform& transform = object->GetTransform();
    transform.localPosition = layout.CellLocalPosition(item.Position, transform.localPosition.z);
    transform.localScale = layout.CellLocalScale();
    object->SetName(BoardLayout::CellName(item.Position));
    return cell;
}

GridNodeGO::GridNodeGO() { NodeData = &mOwnNode; }

std::shared_ptr<::NodeDye> GridNodeGO::NodeDye() const { return NodeDyeG0 ? NodeDyeG0->NodeDye : nullptr; }

void GridNodeGO::SetNodeDye(std::shared_ptr<::NodeDye> rNodeDye) {
    if (NodeDyeG0) NodeDyeG0->NodeDye = std::move(rNodeDye);
}

void GridNodeGO::Awake() {
    if (mSpriteRenderer == nullptr) mSpriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (NodeDyeG0 == nullptr) NodeDyeG0 = gameObject().GetComponent<NodeDyeGO>();
    Reload();
}

void GridNodeGO::Reload() {
    GridNode* node = NodeData;
    if (node == nullptr) return;
    bool show = false;
    switch (node->Status) {
    case GridStatus::Empty:
        show = true;
        node->Health = 0;
        break;
    case GridStatus::Busy:
        show = true;
        if (node->Health == 0) node->Health = 1;
        break;
    case GridStatus::Obstacle: show = true; break;
    default: break; // Hide: not drawn
    }
    if (mSpriteRenderer) {
        mSpriteRenderer->sprite = Settings ? Settings->GetSpriteByStatus(node->Status) : nullptr;
        // A piece showing its colouring plan is tinted with the plan's colour; every other cell
        // keeps its picture's own colours.
        mSpriteRenderer->color = GridHelp::HasPlanColor(*this) ? GridHelp::GetColorByGridNodeGO(*this)
                                                              : engine::Color::White();
    }
    DisplayMainTexBg(show);
    RefreshTextMesh();
}

int GridNodeGO::PipCount() const {
    const GridNode* node = NodeData;
    if (node == nullptr || node->Status != GridStatus::Busy || node->Health < 1 || node->Health > kMaxPips) return 0;
    return node->Health;
}

engine::GameObject* GridNodeGO::MakeExtra(CellExtras::Extra extra) {
    return Extras ? Extras->Make(extra, *this) : nullptr;
}

void GridNodeGO::RefreshTextMesh() {
    const GridNode* node = NodeData;
    const int pips = PipCount();
    // Only a piece shows its health: the label is made when a piece is first drawn here.
    if (HealthLabel == nullptr && node != nullptr && node->Status == GridStatus::Busy)
        MakeExtra(CellExtras::Extra::Label);
    for (int i = 0; i < kMaxPips; ++i) {
        engine::SpriteRenderer* pip = HealthPips[static_cast<std::size_t>(i)];
        // A pip is made the first time a health shows it, after the ones before it.
        if (pip == nullptr && i < pips && Extras) {
            MakeExtra(static_cast<CellExtras::Extra>(static_cast<int>(CellExtras::Extra::Pip0) + i));
            pip = HealthPips[static_cast<std::size_t>(i)];
        }
        if (pip == nullptr) continue;
        pip->SetEnabled(i < pips);
        // A row centred on the piece.
        pip->gameObject().GetTransform().localPosition.x = (static_cast<float>(i) - (pips - 1) * 0.5f) * kPipSpacing;
    }
    if (HealthLabel == nullptr) return;
    if (node != nullptr && node->Status == GridStatus::Busy && node->Health != 1) {
        HealthLabel->SetText(std::to_string(node->Health));
    } else {
        HealthLabel->SetText(std::string());
    }
    // With pips on the piece the number is kept for readers of the label but not drawn.
    HealthLabel->color.a = pips > 0 ? 0.0f : 1.0f;
}

void GridNodeGO::ShowBoard() {
    // Only the picture changes: the health number and the tint stay as drawn until the next
    // redraw, so a damaged piece keeps its number while its effect plays.
    if (mSpriteRenderer == nullptr) return;
    mSpriteRenderer->sprite = Settings ? Settings->EmptyImg : nullptr;
    DisplayMainTexBg(true);
}

void GridNodeGO::DisplayMainTexBg(bool bShow) {
    if (mSpriteRenderer) mSpriteRenderer->SetEnabled(bShow);
}
