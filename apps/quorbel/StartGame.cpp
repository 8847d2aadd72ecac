// Loading the first scene: the boot scene with the splash, or the game scene itself.
// SPDX-License-Identifier: MIT
#include "apps/quorbel/StartGame.h"

#include <string>
#include <utility>

#include "core/IAsyncHelper.h"
#include "engine/Engine.h"
#include "flow/SplashScreen.h"
#include "scenes/BootScene.h"
#include "scenes/GameScene.h"

void StartGame(engine::Engine& engine, GameScene::Start start) {
    engine.RequireBetweenFrames("StartGame");
    RegisterGameScene({}, std::move(start));
    // As after the splash: the first picture the window shows is the main menu.
    engine.HoldPresenting(SplashScreen::kFirstScreenHoldSeconds);
    Tovrin::Core::IAsyncHelper::Wrapper(engine.Scenes().LoadSceneAsync(std::string(GameScene::kKey)));
}

void StartGameWithSplash(engine::Engine& engine, bool playClip, GameScene::Start start) {
    engine.RequireBetweenFrames("StartGameWithSplash");
    RegisterGameScene({}, std::move(start)); // the splash loads it by key
    Tovrin::Core::IAsyncHelper::Wrapper(BootScene::Start(engine, playClip));
}
