// Builds the cell object tree and authors its four effect clips.
// SPDX-License-Identifier: MIT
#include "scenes/CellTemplate.h"

#include <string>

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
    for (engine::AnimationClip& clip : EffectClips())
        shared->clips.push_back(std::make_shared<const engine::AnimationClip>(std::move(clip)));
    for (engine::AnimationClip& clip : ReducedEffectClips())
        shared->reducedClips.push_back(std::make_shared<const engine::AnimationClip>(std::move(clip)));
    // The effects move only the piece or the block: the board square under them stays put.
    if (shared->settings) {
        shared->movingPiece = engine::Sprite::Load(kMovingPieceKey, kCellPixelsPerUnit);
        shared->rockingBlock = engine::Sprite::Load(kRockingBlockKey, kCellPixelsPerUnit);
        shared->pip = engine::Sprite::Load(kPipKey, 64.0f / 0.2f, 64);
    }
    return shared;
}

engine::GameObject* CellTemplate::Build(engine::GameObject* parent, const Shared& shared) {
    const std::shared_ptr<const LevelGridSO>& settings = shared.settings;
    engine::GameObject* root = engine::GameObject::Create("GridNode", parent);
    // Wired while inactive, so every component wakes up with its references in place.
    root->SetActive(false);

    engine::SpriteRenderer* main = root->AddComponent<engine::SpriteRenderer>();
    main->sortingOrder = kOrderMain;
    root->AddComponent<engine::BoxCollider2D>()->size = {kCellSize, kCellSize};
    auto* dye = root->AddComponent<NodeDyeGO>();
    auto* cell = root->AddComponent<GridNodeGO>();
    auto* handler = root->AddComponent<RunNodeHandler>();
    auto* interact = root->AddComponent<GridInteractCtrl>();
    auto* player = root->AddComponent<engine::AnimationPlayer>();
    for (const auto& clip : shared.clips) player->AddClip(clip);
    for (const auto& clip : shared.reducedClips) player->AddReducedClip(clip);

    engine::GameObject* select = Picture("SelectGo", root, SpriteOf(settings, &LevelGridSO::SelectImg), kOrderMarker);
    engine::GameObject* canArrive =
        Picture("CanArriveGo", root, SpriteOf(settings, &LevelGridSO::CanArriveImg), kOrderMarker);
    const std::shared_ptr<engine::Sprite>& movingPiece = shared.movingPiece;
    const std::shared_ptr<engine::Sprite>& rockingBlock = shared.rockingBlock;
    const std::shared_ptr<engine::Sprite>& pipSprite = shared.pip;
    engine::GameObject* narrow = Picture("NarrowGo", root, movingPiece, kOrderPiece);
    engine::GameObject* enlarge = Picture("EnlargeGo", root, movingPiece, kOrderPiece);

    engine::GameObject* eliminate = engine::GameObject::Create("EliminateGo", root);
    engine::SpriteRenderer* effect = nullptr;
    Picture("Effect", eliminate, movingPiece, kOrderEffect, &effect);

    engine::GameObject* shake = engine::GameObject::Create("ShakeGo", root);
    Picture("Body", shake, rockingBlock, kOrderEffect);

    engine::GameObject* label = engine::GameObject::Create("HealthLabel", root);
    auto* text = label->AddComponent<engine::WorldText>();
    text->sortingOrder = kOrderLabel;
    text->fontSize = 0.45f;
    text->color = engine::Color::Black();

    cell->Settings = settings;
    cell->NodeDyeG0 = dye;
    cell->Handler = handler;
    cell->HealthLabel = text;
    for (int i = 0; i < GridNodeGO::kMaxPips; ++i) {
        engine::SpriteRenderer* pip = nullptr;
        Picture(("Pip" + std::to_string(i)).c_str(), label, pipSprite, kOrderLabel, &pip);
        pip->SetEnabled(false);
        cell->HealthPips[static_cast<std::size_t>(i)] = pip;
    }
    cell->mSpriteRenderer = main;

    handler->mGridNodeGo = cell;
    handler->mGridInteractCtrl = interact;
    handler->SelectGo = select;
    handler->CanArriveGo = canArrive;
    handler->NarrowGo = narrow;
    handler->EnlargeGo = enlarge;
    handler->EliminateGo = eliminate;
    handler->ShakeGo = shake;

    interact->Sp_Eliminate = effect;
    interact->Mat_Broken = shared.effectMaterial;
    interact->Anim_Effect = player;

    root->SetActive(true);
    return root;
}

engine::Template CellTemplate::Make(std::shared_ptr<const LevelGridSO> settings) {
    std::shared_ptr<const Shared> shared = MakeShared(std::move(settings), MakeEffectMaterial());
    return [shared](engine::GameObject* parent) { return Build(parent, *shared); };
}
