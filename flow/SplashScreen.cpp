// The splash's start sequence, its video notifications and the one activation of the game scene.
// SPDX-License-Identifier: MIT
#include "flow/SplashScreen.h"

#include <string>

#include "engine/Engine.h"
#include "engine/ErrorText.h"
#include "engine/LoadSceneMode.h"
#include "engine/PlatformLog.h"
#include "engine/SceneManager.h"
#include "flow/DoubleText.h"

void SplashScreen::OnEnable() {
    engine::VideoPlayer* player = VideoPlayer.Get();
    if (player == nullptr) return;
    engine::Ref<SplashScreen> self(this);
    mListenedPlayer = player;
    mFinishedListener = player->finished.AddListener([self](engine::VideoPlayer& source) {
        if (SplashScreen* s = self.Get()) s->VideoPlayFinished(source);
    });
    // Only the end is given up when disabled, so the start listener is added once.
    if (mStartedListener == 0)
        mStartedListener = player->started.AddListener([self](engine::VideoPlayer& source) {
            if (SplashScreen* s = self.Get()) s->VideoPlayer_started(source);
        });
}

void SplashScreen::OnDisable() {
    if (engine::VideoPlayer* player = mListenedPlayer.Get(); player != nullptr && mFinishedListener != 0)
        player->finished.RemoveListener(mFinishedListener);
    mFinishedListener = 0;
}

void SplashScreen::OnDestroy() {
    // The player may live on (another scene object); leave it no listener of ours.
    if (engine::VideoPlayer* player = mListenedPlayer.Get(); player != nullptr && mStartedListener != 0)
        player->started.RemoveListener(mStartedListener);
    mStartedListener = 0;
}

void SplashScreen::Start() {
    engine::VideoPlayer* player = VideoPlayer.Get();
    if (player == nullptr || !player->HasClip()) {
        videoPlayOver = true;
    } else {
        player->Play();
        engine::PlatformLog::Info(" VideoPlayer Do play : " + player->ClipName() + "   " +
                                  DoubleText::Default(player->ClipLength()));
    }

    engine::PlatformLog::Info(" Loadables.LoadSceneAsync : " + _firstSceneReference.AssetGUID());
    // The scene loads in single mode and stays inactive until asked: it replaces the boot scene
    // only when activated.
    handle = engine::Engine::Current().Scenes().LoadSceneAsync(_firstSceneReference.RuntimeKey(),
                                                               engine::LoadSceneMode::Single, false);
    engine::Ref<SplashScreen> self(this);
    handle.OnCompleted([self] {
        if (SplashScreen* s = self.Get()) s->GameSceneLoad_Completed();
    });
}

void SplashScreen::GameSceneLoad_Completed() {
    if (handle.IsFaulted()) {
        // The reader's own words (file, field, reason), so the log says what to mend.
        engine::PlatformLog::Error("Game Scene Load failed.. " + engine::ErrorText(handle.Error()));
        mLoadFailed = true;
        // Nothing more will happen: say so instead of showing a loading indicator forever.
        if (engine::GameObject* loading = LoadingGo.Get()) loading->SetActive(false);
        if (engine::GameObject* message = LoadFailedGo.Get()) message->SetActive(true);
        return;
    }
    mGameSceneInstance = handle.Result();
    gameSceneLoadOver = true;
    engine::PlatformLog::Info("Game Scene Load Success..");
}

void SplashScreen::Update() {
    if (videoPlayOver && gameSceneLoadOver) {
        // The splash's last picture stays until the main menu is built: no empty or half-made
        // screen in between.
        engine::Engine::Current().HoldPresenting(kFirstScreenHoldSeconds);
        engine::Engine::Current().Scenes().Activate(mGameSceneInstance);
        gameSceneLoadOver = false; // asked for once
    }
}

void SplashScreen::VideoPlayFinished(engine::VideoPlayer& source) {
    videoPlayOver = true;
    // The indicator is for waiting on the load: not when the scene is ready to be activated this
    // frame, and not after a failed load, whose message stays in its place.
    if (!gameSceneLoadOver && !mLoadFailed)
        if (engine::GameObject* loading = LoadingGo.Get()) loading->SetActive(true);
    engine::PlatformLog::Info(" VideoPlayFinished : " + source.ClipName());
}

void SplashScreen::VideoPlayer_started(engine::VideoPlayer& source) {
    engine::PlatformLog::Info(" VideoPlayer_started : " + source.ClipName());
}
