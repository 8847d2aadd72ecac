// Loading the play scene on one board and fitting the camera to it.
// SPDX-License-Identifier: MIT
#include "scenes/BoardOpener.h"

#include <stdexcept>
#include <string>

#include "board/BoardLayout.h"
#include "board/LevelRunManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "scenes/BoardCamera.h"
#include "scenes/PlayScene.h"

engine::Task<LevelRunManager*> BoardOpener::OpenAsync(GridGraph graph) {
    RegisterPlayScene();
    engine::Task<std::uint64_t> load = engine::Engine::Current().Scenes().LoadSceneAsync(std::string(PlayScene::kKey));
    co_await load; // rethrows a failed load
    LevelRunManager& run = Build(graph);
    co_return &run;
}

LevelRunManager& BoardOpener::Open(engine::Engine& engine, const GridGraph& graph) {
    engine.RequireBetweenFrames("BoardOpener::Open"); // before the load is queued
    RegisterPlayScene();
    engine::Task<std::uint64_t> load = engine.Scenes().LoadSceneAsync(std::string(PlayScene::kKey));
    if (!engine.RunUntil([&] { return load.IsDone(); }, kLoadFrames))
        throw std::runtime_error("the play scene did not load in " + std::to_string(kLoadFrames) + " frames");
    load.Result(); // rethrows a failed load
    return Build(graph);
}

LevelRunManager& BoardOpener::Build(const GridGraph& graph) {
    LevelRunManager* run = LevelRunManager::Instance();
    if (run == nullptr) throw std::runtime_error("the play scene has no level run");
    // The cells are laid out around the grid parent's origin.
    const engine::GameObject* parent = run->GridParent.Get();
    BoardCamera::Fit(graph, parent ? parent->GetTransform().Position().XY() : engine::Vec2{});
    run->LoadGridGraph(graph);
    return *run;
}

engine::GameObject* BoardOpener::Cell(NodePosition position) {
    LevelRunManager* run = LevelRunManager::Instance();
    if (run == nullptr || run->GridParent.Get() == nullptr) return nullptr;
    return run->GridParent->Find(BoardLayout::CellName(position));
}
