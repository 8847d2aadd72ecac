// The author's board preview: layout from the board model, a select-then-land jump rule.
#include "apps/quorbel/BoardPreview.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/BoardLayout.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace {
// Turns a board graph into a clickable scene and keeps that scene in step with the board's
// statuses. The component owns the graph, and its cell views point at nodes inside it, so the node
// list must not grow or shrink once the views exist. A press changes node statuses and the
// selection, then redraws from them. The same jump test serves the press handler and the landing
// markers, so a marked cell is one that a press will land on. The dissolve runs apart from redraws
// and is advanced frame by frame.
constexpr float kFadeSeconds = 0.6f;
}

BoardPreview* BoardPreview::Build(GridGraph graph, const char* spriteSetKey) {
    auto* camObject = engine::GameObject::Create("Main Camera");
    auto* cam = camObject->AddComponent<engine::Camera>();
    cam->isMain = true;
    camObject->GetTransform().localPosition = {0, 0, -10};
    // Fit the whole board with a margin, on the narrower of the two axes.
    const BoardLayout layout = BoardLayout::Of(graph);
    // The height is raised to at least 1, so a screen that reports 0 does not divide by zero.
    const float aspect = static_cast<float>(engine::Screen::Width()) / std::max(1, engine::Screen::Height());
    const float halfW = graph.Column * layout.Pitch() * 0.5f * 1.15f, halfH = graph.Row * layout.Pitch() * 0.5f * 1.15f;
    // The width need is divided by the aspect to turn it into a height, then the larger need wins.
    // With 6 columns, 8 rows, a pitch of 1 and a 900x1950 screen, halfW is 3.45 and halfH 4.6;
    // 3.45 / 0.4615 is about 7.48, so the width decides.
    cam->orthographicSize = std::max(halfH, halfW / aspect);

    auto* root = engine::GameObject::Create("Board");
    auto* preview = root->AddComponent<BoardPreview>();
    // The layout and camera size were worked out above because the graph is moved away here. From
    // now on only the component's copy may be read.
    preview->mGraph = std::move(graph);
    preview->mSprites = engine::SpriteSet::Load(spriteSetKey);

    // A template that is only copied below; it is not put on a renderer itself.
    auto dissolve = std::make_shared<engine::Material>(std::string(engine::Material::kDissolveShader), "Mat_Broken");
    dissolve->SetFloat("_Fade", 1.0f);
    dissolve->SetVector("_RandomUV", {0, 0, 0, 0});

    preview->mCells.reserve(preview->mGraph.gridNodes.size());
    for (GridNode& node : preview->mGraph.gridNodes) {
        CellView v;
        // Points into the component's own graph, so a status changed through a view is the board's
        // status.
        v.node = &node;
        v.object = engine::GameObject::Create(BoardLayout::CellName(node.Position), root);
        v.object->GetTransform().localPosition = layout.CellLocalPosition(node.Position);
        v.object->GetTransform().localScale = layout.CellLocalScale();
        v.main = v.object->AddComponent<engine::SpriteRenderer>();
        v.object->AddComponent<engine::BoxCollider2D>();

        // Makes a hidden child of the current cell. It reads v.object, so the cell object must
        // exist before the first call.
        auto marker = [&](const char* name, const char* sprite, int order) {
            auto* g = engine::GameObject::Create(name, v.object);
            auto* r = g->AddComponent<engine::SpriteRenderer>();
            r->sprite = preview->mSprites.Get(sprite);
            r->sortingOrder = order;
            g->SetActive(false);
            return g;
        };
        v.select = marker("SelectGo", "SelectImg", 2);
        v.canArrive = marker("CanArriveGo", "CanArriveImg", 2);
        v.effect = marker("EliminateGo", "NormalHasChessImg", 1);
        v.effectRenderer = v.effect->GetComponent<engine::SpriteRenderer>();
        // Each cell its own material, with its own noise offset.
        auto own = std::make_shared<engine::Material>(*dissolve);
        // A shared material would make all cells fade together, since the fade value is stored in
        // the material.
        own->SetName("cloneMat_" + v.object->Name());
        // Both offsets fall between 0.00 and 9.99 in steps of 0.01.
        own->SetVector("_RandomUV", {static_cast<float>(std::rand() % 1000) / 100.0f, static_cast<float>(std::rand() % 1000) / 100.0f, 0, 0});
        v.effectRenderer->material = own;

        auto* label = engine::GameObject::Create("Health", v.object);
        v.health = label->AddComponent<engine::WorldText>();
        v.health->fontSize = 0.45f;
        v.health->color = {0.16f, 0.1f, 0.0f, 1.0f};
        v.health->sortingOrder = 3;
        preview->mCells.push_back(v);
    }
    // The main sprites and health texts are still unset at this point; this first redraw fills
    // them in.
    preview->Refresh();
    return preview;
}

// Searches the views one by one and gives nullptr for a position the board does not have.
engine::GameObject* BoardPreview::Cell(NodePosition position) const {
    for (const CellView& v : mCells)
        if (v.node->Position == position) return v.object;
    return nullptr;
}

BoardPreview::CellView* BoardPreview::Find(NodePosition position) {
    for (CellView& v : mCells)
        if (v.node->Position == position) return &v;
    return nullptr;
}

void BoardPreview::Refresh() {
    for (CellView& v : mCells) {
        const GridNode& n = *v.node;
        // The picture depends on the status alone, except that a busy cell tagged as a tip gets
        // its own sprite.
        switch (n.Status) {
        case GridStatus::Busy: v.main->sprite = mSprites.Get(n.Tip == TipType::Tag ? "TipImg" : "NormalHasChessImg"); break;
        case GridStatus::Empty: v.main->sprite = mSprites.Get("EmptyImg"); break;
        case GridStatus::Obstacle: v.main->sprite = mSprites.Get("ObstacleImg"); break;
        default: v.main->sprite = nullptr; break; // hidden cells are not drawn
        }
        v.main->SetEnabled(v.main->sprite != nullptr);
        // A health of 1 is the plain case and shows no number; a busy piece with health 3 shows
        // "3".
        v.health->SetText(n.Status == GridStatus::Busy && n.Health != 1 ? std::to_string(n.Health) : std::string());
        const bool selected = mHasSelection && n.Position == mSelected;
        v.select->SetActive(selected);
        // mSelected means something only while mHasSelection is true, so the flag is tested first.
        v.canArrive->SetActive(mHasSelection && CanJump(mSelected, n.Position));
    }
}

// Says whether a piece at from may land on to: exactly two cells away along one axis, over a piece
// or an obstacle, onto an empty cell. Diagonals fail because one of the differences must be 0.
bool BoardPreview::CanJump(NodePosition from, NodePosition to) const {
    const NodePosition d = to - from;
    const bool straight = (std::abs(d.X) == 2 && d.Y == 0) || (d.X == 0 && std::abs(d.Y) == 2);
    if (!straight) return false;
    // Each difference is 0, 2 or -2 here, so the halving is exact: from (1, 1) to (3, 1) gives the
    // middle (2, 1).
    const NodePosition mid{from.X + d.X / 2, from.Y + d.Y / 2};
    const GridNode *a = nullptr, *b = nullptr, *c = nullptr;
    for (const GridNode& n : mGraph.gridNodes) {
        if (n.Position == from) a = &n;
        if (n.Position == mid) b = &n;
        if (n.Position == to) c = &n;
    }
    // All three cells must exist on the board, which the press handler relies on when it looks
    // them up again.
    return a && b && c && a->Status == GridStatus::Busy && c->Status == GridStatus::Empty &&
           (b->Status == GridStatus::Busy || b->Status == GridStatus::Obstacle);
}

// A press does one of three things: it lands the selected piece, selects another piece, or clears
// the selection. A press on something that is not a cell changes nothing.
void BoardPreview::OnPointerDown(const engine::PointerEventData& data) {
    CellView* pressed = nullptr;
    for (CellView& v : mCells)
        if (v.object == data.target) pressed = &v;
    if (!pressed) return;
    GridNode& n = *pressed->node;
    if (mHasSelection && CanJump(mSelected, n.Position)) {
        // Neither this lookup nor the one for the middle cell can fail, because CanJump has just
        // found both nodes.
        CellView* from = Find(mSelected);
        const NodePosition mid{(mSelected.X + n.Position.X) / 2, (mSelected.Y + n.Position.Y) / 2};
        CellView* over = Find(mid);
        n.Status = GridStatus::Busy;
        // The moving piece keeps its health, so it must be copied before the start cell is set to
        // 0.
        n.Health = from->node->Health;
        from->node->Status = GridStatus::Empty;
        from->node->Health = 0;
        // The status test comes first, so a jumped obstacle loses no health and plays no effect.
        if (over->node->Status == GridStatus::Busy && over->node->ReduceHealth(1)) PlayLeaveEffect(mid);
        mHasSelection = false;
    } else if (n.Status == GridStatus::Busy && !(mHasSelection && mSelected == n.Position)) {
        mHasSelection = true;
        mSelected = n.Position;
    } else {
        mHasSelection = false;
    }
    Refresh();
}

void BoardPreview::PlayLeaveEffect(NodePosition position, float startFade) {
    CellView* v = Find(position);
    if (!v) return;
    // A cell that is already fading simply starts again from the new value.
    v->fade = startFade;
    v->fading = true;
    v->effectRenderer->material->SetFloat("_Fade", startFade);
    v->effect->SetActive(true);
}

void BoardPreview::Update() {
    const float dt = static_cast<float>(engine::Engine::Current().DeltaTime());
    for (CellView& v : mCells) {
        if (!v.fading) continue;
        // A fade from 1 lasts kFadeSeconds; one started at 0.5 takes half as long, 0.3 s.
        v.fade -= dt / kFadeSeconds;
        // The last step usually overshoots below 0, so the shader value is held at 0 while v.fade
        // itself ends the effect.
        v.effectRenderer->material->SetFloat("_Fade", std::max(0.0f, v.fade));
        if (v.fade <= 0.0f) {
            v.fading = false;
            v.effect->SetActive(false);
        }
    }
}
