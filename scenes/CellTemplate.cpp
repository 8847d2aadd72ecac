// Builds the cell object tree and authors its four effect clips.
// SPDX-License-Identifier: MIT
#include "scenes/CellTemplate.h"

#include <iterator>
#include <string>
#include <string_view>

#include "board/GridInteractCtrl.h"
#include "board/GridNodeGO.h"
#include "board/NodeDyeGO.h"
#include "board/RunNodeHandler.h"
#include "engine/AnimationPlayer.h"
#include "engine/GameObject.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace {
// Drawing order inside a cell: board square, markers, moving piece, effects, number.
constexpr int kOrderMain = 0;
constexpr int kOrderMarker = 1;
constexpr int kOrderPiece = 2;
constexpr int kOrderEffect = 3;
constexpr int kOrderLabel = 5;

// The member pointer chooses which of the settings' sprites to take. Without settings the result
// is nullptr, and the cell is built with the same objects but no pictures.
std::shared_ptr<engine::Sprite> SpriteOf(const std::shared_ptr<const LevelGridSO>& settings,
                                         std::shared_ptr<engine::Sprite> LevelGridSO::*field) {
    return settings ? (*settings).*field : nullptr;
}

engine::GameObject* Picture(const char* name, engine::GameObject* parent, std::shared_ptr<engine::Sprite> sprite,
                            int order, engine::SpriteRenderer** renderer = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* sr = object->AddComponent<engine::SpriteRenderer>();
    sr->sprite = std::move(sprite);
    sr->sortingOrder = order;
    if (renderer) *renderer = sr;
    return object;
}

// The cell's children in their authored order; parts made later take their place in it, so the
// tree (and with it the drawing order of equal sorting orders) is as if all had been built.
int RankOf(std::string_view name) {
    static constexpr std::string_view kOrder[] = {"SelectGo",    "CanArriveGo", "NarrowGo",   "EnlargeGo",
                                                  "EliminateGo", "ShakeGo",     "HealthLabel"};
    for (int i = 0; i < static_cast<int>(std::size(kOrder)); ++i)
        if (kOrder[i] == name) return i;
    return static_cast<int>(std::size(kOrder)); // anything else stays after them
}

// Moves a part just made (last among its siblings) before the first sibling that comes after it.
void PutInPlace(engine::GameObject* part) {
    engine::GameObject* parent = part->Parent();
    const int rank = RankOf(part->Name());
    for (std::size_t i = 0; i + 1 < parent->ChildCount(); ++i)
        if (RankOf(parent->Child(i)->Name()) > rank) {
            part->SetSiblingIndex(i);
            return;
        }
}
} // namespace

std::shared_ptr<const engine::Material> CellTemplate::MakeEffectMaterial() {
    auto material = std::make_shared<engine::Material>(std::string(engine::Material::kDissolveShader), "Mat_Broken");
    material->SetFloat("_Fade", 1.0f);
    material->SetVector("_RandomUV", engine::Vec4(0.0f, 0.0f, 0.0f, 0.0f));
    return material;
}

std::vector<engine::AnimationClip> CellTemplate::EffectClips() {
    std::vector<engine::AnimationClip> clips;

    // The piece breaks into shards that drift apart and fade.
    engine::AnimationClip broken(std::string(GridInteractCtrl::kClipBroken), kBrokenLength);
    broken.Float("", "mFade", {{0.0f, 1.0f}, {kBrokenLength, 0.0f}})
        .Float("EliminateGo/Effect", "color.a", {{0.0f, 1.0f}, {kBrokenLength, 1.0f}})
        .Scale("EliminateGo", {{0.0f, {1.0f, 1.0f, 1.0f}}, {kBrokenLength, {1.15f, 1.15f, 1.0f}}})
        .AtEnd("BrokenEffectPlayOver");
    clips.push_back(std::move(broken));

    // The leaving piece shrinks away.
    engine::AnimationClip narrow(std::string(GridInteractCtrl::kClipNarrow), kNarrowLength);
    narrow.Scale("NarrowGo", {{0.0f, {1.0f, 1.0f, 1.0f}}, {kNarrowLength, {0.0f, 0.0f, 1.0f}}})
        .Float("NarrowGo", "color.a", {{0.0f, 1.0f}, {kNarrowLength, 1.0f}})
        .AtEnd("NarrowEffectPlayOver");
    clips.push_back(std::move(narrow));

    // The arriving piece grows in with a small overshoot.
    engine::AnimationClip enlarge(std::string(GridInteractCtrl::kClipEnlarge), kEnlargeLength);
    enlarge
        .Scale("EnlargeGo", {{0.0f, {0.0f, 0.0f, 1.0f}},
                             {kEnlargeLength * 0.7f, {1.12f, 1.12f, 1.0f}},
                             {kEnlargeLength, {1.0f, 1.0f, 1.0f}}})
        .Float("EnlargeGo", "color.a", {{0.0f, 1.0f}, {kEnlargeLength, 1.0f}})
        .AtEnd("EnlargeEffectPlayOver");
    clips.push_back(std::move(enlarge));

    // A piece that keeps health is knocked along the jump and squashed a little, and stays
    // whole (the broken picture stays at full strength); its pips drop when the clip ends.
    engine::AnimationClip hit(std::string(GridInteractCtrl::kClipHit), kHitLength);
    const float h = kHitLength;
    hit.Float("", "mFade", {{0.0f, 1.0f}, {h, 1.0f}})
        .Float("EliminateGo/Effect", "color.a", {{0.0f, 1.0f}, {h, 1.0f}})
        .Float(
            "EliminateGo/Effect", "localPosition.x",
            {{0.0f, 0.0f}, {h * 0.15f, 0.10f}, {h * 0.4f, -0.07f}, {h * 0.65f, 0.04f}, {h * 0.85f, -0.015f}, {h, 0.0f}})
        .Scale("EliminateGo", {{0.0f, {1.0f, 1.0f, 1.0f}}, {h * 0.15f, {0.86f, 0.86f, 1.0f}}, {h, {1.0f, 1.0f, 1.0f}}})
        .AtEnd("BrokenEffectPlayOver");
    clips.push_back(std::move(hit));

    // The obstacle rocks along the jump direction (ShakeGo is turned towards it); the broken
    // picture stays faded out.
    engine::AnimationClip shake(std::string(GridInteractCtrl::kClipShake), kShakeLength);
    const float s = kShakeLength;
    shake.Float("", "mFade", {{0.0f, 0.0f}, {s, 0.0f}})
        .Float(
            "ShakeGo/Body", "localPosition.x",
            {{0.0f, 0.0f}, {s * 0.2f, 0.12f}, {s * 0.45f, -0.09f}, {s * 0.7f, 0.05f}, {s * 0.85f, -0.02f}, {s, 0.0f}})
        .Float("ShakeGo/Body", "color.a", {{0.0f, 1.0f}, {s, 1.0f}})
        .AtEnd("ShakeEffectPlayOver");
    clips.push_back(std::move(shake));

    return clips;
}

std::vector<engine::AnimationClip> CellTemplate::ReducedEffectClips() {
    // Nothing moves, grows or breaks apart: each picture fades where it stands, and whatever the
    // full clips move is put back at rest.
    constexpr float r = kReducedLength, m = kReducedMoveLength;
    const engine::AnimationClip::VecKey rest{0.0f, {1.0f, 1.0f, 1.0f}};
    std::vector<engine::AnimationClip> clips;

    engine::AnimationClip broken(std::string(GridInteractCtrl::kClipBroken), r);
    broken.Float("", "mFade", {{0.0f, 1.0f}, {r, 1.0f}})
        .Float("EliminateGo/Effect", "color.a", {{0.0f, 1.0f}, {r, 0.0f}})
        .Scale("EliminateGo", {rest})
        .AtEnd("BrokenEffectPlayOver");
    clips.push_back(std::move(broken));

    engine::AnimationClip narrow(std::string(GridInteractCtrl::kClipNarrow), m);
    narrow.Float("NarrowGo", "color.a", {{0.0f, 1.0f}, {m, 0.0f}})
        .Scale("NarrowGo", {rest})
        .AtEnd("NarrowEffectPlayOver");
    clips.push_back(std::move(narrow));

    engine::AnimationClip enlarge(std::string(GridInteractCtrl::kClipEnlarge), m);
    enlarge.Float("EnlargeGo", "color.a", {{0.0f, 0.0f}, {m, 1.0f}})
        .Scale("EnlargeGo", {rest})
        .AtEnd("EnlargeEffectPlayOver");
    clips.push_back(std::move(enlarge));

    // A piece that keeps health dims for a moment and comes back.
    engine::AnimationClip hit(std::string(GridInteractCtrl::kClipHit), r);
    hit.Float("", "mFade", {{0.0f, 1.0f}, {r, 1.0f}})
        .Float("EliminateGo/Effect", "color.a", {{0.0f, 1.0f}, {r * 0.5f, 0.45f}, {r, 1.0f}})
        .Float("EliminateGo/Effect", "localPosition.x", {{0.0f, 0.0f}})
        .Scale("EliminateGo", {rest})
        .AtEnd("BrokenEffectPlayOver");
    clips.push_back(std::move(hit));

    // So does an obstacle jumped over.
    engine::AnimationClip shake(std::string(GridInteractCtrl::kClipShake), r);
    shake.Float("", "mFade", {{0.0f, 0.0f}, {r, 0.0f}})
        .Float("ShakeGo/Body", "color.a", {{0.0f, 1.0f}, {r * 0.5f, 0.45f}, {r, 1.0f}})
        .Float("ShakeGo/Body", "localPosition.x", {{0.0f, 0.0f}})
        .AtEnd("ShakeEffectPlayOver");
    clips.push_back(std::move(shake));

    return clips;
}

std::shared_ptr<const CellTemplate::Shared>
CellTemplate::MakeShared(std::shared_ptr<const LevelGridSO> settings,
                         std::shared_ptr<const engine::Material> effectMaterial) {
    auto shared = std::make_shared<Shared>();
    shared->settings = std::move(settings);
    shared->effectMaterial = std::move(effectMaterial);
    auto clips = std::make_shared<engine::AnimationPlayer::ClipSet>();
    for (engine::AnimationClip& clip : EffectClips())
        clips->push_back(std::make_shared<const engine::AnimationClip>(std::move(clip)));
    auto reducedClips = std::make_shared<engine::AnimationPlayer::ClipSet>();
    for (engine::AnimationClip& clip : ReducedEffectClips())
        reducedClips->push_back(std::make_shared<const engine::AnimationClip>(std::move(clip)));
    shared->clips = std::move(clips);
    shared->reducedClips = std::move(reducedClips);
    // The effects move only the piece or the block: the board square under them stays put.
    if (shared->settings) {
        shared->movingPiece = engine::Sprite::Load(kMovingPieceKey, kCellPixelsPerUnit);
        shared->rockingBlock = engine::Sprite::Load(kRockingBlockKey, kCellPixelsPerUnit);
        shared->pip = engine::Sprite::Load(kPipKey, 64.0f / 0.2f, 64);
    }
    return shared;
}

engine::GameObject* CellTemplate::Build(engine::GameObject* parent, const Shared& shared) {
    engine::GameObject* root = engine::GameObject::Create("GridNode", parent);
    // Wired while inactive, so every component wakes up with its references in place.
    root->SetActive(false);
    root->ReserveComponents(7);

    engine::SpriteRenderer* main = root->AddComponent<engine::SpriteRenderer>();
    main->sortingOrder = kOrderMain;
    root->AddComponent<engine::BoxCollider2D>()->size = {kCellSize, kCellSize};
    auto* dye = root->AddComponent<NodeDyeGO>();
    auto* cell = root->AddComponent<GridNodeGO>();
    auto* handler = root->AddComponent<RunNodeHandler>();
    auto* interact = root->AddComponent<GridInteractCtrl>();
    auto* player = root->AddComponent<engine::AnimationPlayer>();
    player->ShareClips(shared.clips, shared.reducedClips);

    cell->Settings = shared.settings;
    cell->NodeDyeG0 = dye;
    cell->Handler = handler;
    cell->mSpriteRenderer = main;
    cell->Extras = shared.shared_from_this();

    handler->mGridNodeGo = cell;
    handler->mGridInteractCtrl = interact;

    interact->Mat_Broken = shared.effectMaterial;
    interact->Anim_Effect = player;

    root->SetActive(true);
    return root;
}

engine::GameObject* CellTemplate::Shared::Make(Extra extra, GridNodeGO& cell) const {
    engine::GameObject* root = &cell.gameObject();
    RunNodeHandler* handler = cell.Handler;
    engine::GameObject* made = nullptr;
    switch (extra) {
    case Extra::Select:
        made = Picture("SelectGo", root, SpriteOf(settings, &LevelGridSO::SelectImg), kOrderMarker);
        if (handler) handler->SelectGo = made;
        break;
    case Extra::CanArrive:
        made = Picture("CanArriveGo", root, SpriteOf(settings, &LevelGridSO::CanArriveImg), kOrderMarker);
        if (handler) handler->CanArriveGo = made;
        break;
    case Extra::Narrow:
        made = Picture("NarrowGo", root, movingPiece, kOrderPiece);
        if (handler) handler->NarrowGo = made;
        break;
    case Extra::Enlarge:
        made = Picture("EnlargeGo", root, movingPiece, kOrderPiece);
        if (handler) handler->EnlargeGo = made;
        break;
    case Extra::Eliminate: {
        made = engine::GameObject::Create("EliminateGo", root);
        engine::SpriteRenderer* effect = nullptr;
        Picture("Effect", made, movingPiece, kOrderEffect, &effect);
        if (handler) handler->EliminateGo = made;
        if (handler && handler->mGridInteractCtrl) handler->mGridInteractCtrl->SetEffectPicture(effect);
        break;
    }
    case Extra::Shake:
        made = engine::GameObject::Create("ShakeGo", root);
        Picture("Body", made, rockingBlock, kOrderEffect);
        if (handler) handler->ShakeGo = made;
        break;
    case Extra::Label: {
        made = engine::GameObject::Create("HealthLabel", root);
        auto* text = made->AddComponent<engine::WorldText>();
        text->sortingOrder = kOrderLabel;
        text->fontSize = 0.45f;
        text->color = engine::Color::Black();
        cell.HealthLabel = text;
        break;
    }
    case Extra::Pip0:
    case Extra::Pip1:
    case Extra::Pip2: {
        if (cell.HealthLabel == nullptr) return nullptr;
        const int i = static_cast<int>(extra) - static_cast<int>(Extra::Pip0);
        engine::SpriteRenderer* pip = nullptr;
        made =
            Picture(("Pip" + std::to_string(i)).c_str(), &cell.HealthLabel->gameObject(), this->pip, kOrderLabel, &pip);
        cell.HealthPips[static_cast<std::size_t>(i)] = pip;
        return made; // the pips are the label's only children, made in order
    }
    }
    if (made) PutInPlace(made);
    return made;
}

engine::Template CellTemplate::Make(std::shared_ptr<const LevelGridSO> settings) {
    std::shared_ptr<const Shared> shared = MakeShared(std::move(settings), MakeEffectMaterial());
    return [shared](engine::GameObject* parent) { return Build(parent, *shared); };
}
