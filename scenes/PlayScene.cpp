// Builds the play scene and registers it.
// SPDX-License-Identifier: MIT
#include "scenes/PlayScene.h"

#include <string>
#include <utility>

#include "board/LevelGridSO.h"
#include "board/LevelRunManager.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "scenes/CellTemplate.h"
#include "scenes/LevelRunAudio.h"
#include "scenes/NoWinWatch.h"

void PlayScene::Build(engine::Scene&, const NoWinWatch::Prover& prover) {
    engine::GameObject* root = engine::GameObject::Create("LevelRunManager");
    engine::GameObject* gridParent = engine::GameObject::Create("GridParent", root);
    auto* levelRun = root->AddComponent<LevelRunManager>();
    levelRun->GridParent = gridParent;
    levelRun->CellTemplate = CellTemplate::Make(LevelGridSO::Load(kCellSpritesKey));
    levelRun->UseDrawPlan = false;
    // The player's run: its moves sound through the audio manager.
    LevelRunAudio::Attach(*levelRun);
    // And the gameplay page says when its position can no longer be won.
    NoWinWatch::Attach(*levelRun, prover);
}

void RegisterPlayScene(NoWinWatch::Prover prover) {
    engine::SceneManager::Register(std::string(PlayScene::kKey), [prover = std::move(prover)](engine::Scene& scene) {
        PlayScene::Build(scene, prover);
    });
}
