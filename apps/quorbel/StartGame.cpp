// Loading the game scene as the first scene.
#include "apps/quorbel/StartGame.h"

#include <string>

#include "core/IAsyncHelper.h"
#include "engine/Engine.h"
#include "scenes/GameScene.h"

void StartGame(engine::Engine& engine) {
    engine.RequireBetweenFrames("StartGame");
    RegisterGameScene();
    Tovrin::Core::IAsyncHelper::Wrapper(engine.Scenes().LoadSceneAsync(std::string(GameScene::kKey)));
}
