// The boot scene: the splash video full screen, the loading indicator, the load-failure message
// and the splash component that loads the game scene behind them.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/AnimationClip.h"
#include "engine/Task.h"

namespace engine {
class Engine;
class Scene;
} // namespace engine

class BootScene {
public:
    BootScene() = delete;

    static constexpr std::string_view kKey = "scenes/boot";
    // The scene the splash loads and activates.
    static constexpr std::string_view kFirstSceneKey = "scenes/game";
    static constexpr std::string_view kClipKey = "video/splash.ogv";
    static constexpr std::string_view kDotSpriteKey = "sprites/boot/dot.svg";
    // The "SystemTx" entry of the message shown when the game scene cannot load.
    static constexpr std::string_view kLoadFailedEntry = "splash_loadfailed";
    static constexpr std::string_view kPulseClip = "LoadingPulse";

    // Makes the scene's objects: "Splash" with the SplashScreen, "SplashVideo" (the full-screen
    // video view playing kClipKey) and "BootOverlay" with "Loading" (three pulsing dots) and
    // "LoadFailed" (the message on a dark band), both hidden. The message's text is read from
    // the selected locale's "SystemTx" table when it arrives. Without playClip the video view
    // has no clip (the browser page played the splash while the game downloaded): the game
    // scene takes over as soon as it has loaded.
    static void Build(engine::Scene& scene, bool playClip = true);

    // The app's one call at start-up, between frames: registers the boot scene and asks for it
    // as the single scene; the returned load completes on a later frame.
    static engine::Task<std::uint64_t> Start(engine::Engine& engine, bool playClip = true);

    // The indicator's clip: each dot fades up and down in turn, looping.
    static engine::AnimationClip LoadingPulse();
};

// Registers the boot scene's builder under BootScene::kKey (repeated calls are harmless; the
// last one's playClip counts).
void RegisterBootScene(bool playClip = true);
