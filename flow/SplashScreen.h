// The boot scene's splash: plays the splash video while the game scene loads held inactive, and
// activates the game scene once both the video has ended (or there is none) and the load is done.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/video/VideoPlayer.h"
#include "flow/SceneReference.h"

class SplashScreen : public engine::Component {
public:
    // Longest the window keeps the splash's last picture while the game scene builds its main
    // menu (GameManager lets it go as the menu opens); past it the window shows what there is.
    static constexpr double kFirstScreenHoldSeconds = 3.0;

    // Set by the scene builder before the component is first enabled (it listens to the player
    // from then on).
    SceneReference _firstSceneReference;          // the game scene
    engine::Ref<engine::VideoPlayer> VideoPlayer; // its clip may be absent
    engine::Ref<engine::GameObject> LoadingGo;    // the loading indicator, hidden at first
    // Shown instead of the loading indicator when the game scene cannot load, so the player
    // reads why nothing happens; hidden at first.
    engine::Ref<engine::GameObject> LoadFailedGo;

    bool videoPlayOver = false;           // the video has ended, or there is none
    bool gameSceneLoadOver = false;       // the game scene has loaded and waits to be activated
    std::uint64_t mGameSceneInstance = 0; // the loaded, not yet activated game scene
    engine::Task<std::uint64_t> handle;   // the game scene's load

    // Whether the game scene's load failed (nothing is retried).
    bool LoadFailed() const { return mLoadFailed; }

    void VideoPlayFinished(engine::VideoPlayer& source);
    void VideoPlayer_started(engine::VideoPlayer& source);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void GameSceneLoad_Completed();

    engine::Ref<engine::VideoPlayer> mListenedPlayer;
    int mFinishedListener = 0;
    int mStartedListener = 0;
    bool mLoadFailed = false;
};
