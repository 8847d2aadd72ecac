// Builds the boot scene and registers it.
// SPDX-License-Identifier: MIT
#include "scenes/BootScene.h"

#include <memory>
#include <string>

#include "engine/AnimationPlayer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LoadSceneMode.h"
#include "engine/PlatformLog.h"
#include "engine/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoScreen.h"
#include "flow/SplashScreen.h"

namespace {
// Builds the splash scene's objects in code and hands them to the SplashScreen, which holds the
// video player, the loading indicator and the failure message. Start registers the builder and
// queues the load; Build then runs when the scene is loaded. BuildLoading and LoadingPulse share
// the dot count and the "Dot0", "Dot1" names, so both must change together. The failure message
// starts with a built-in text that a string table may replace later.
constexpr int kDots = 3;
constexpr float kDotSize = 26.0f;
constexpr float kDotGap = 54.0f;
constexpr float kPulseLength = 1.2f;
// Over the lower part of the video picture (the clip is letterboxed on tall screens).
constexpr float kIndicatorHeight = 330.0f;
// Shown while no string table has answered, so a failure is never silent.
constexpr const char* kLoadFailedFallback = "The game could not be loaded. Please restart it.";

// Anchors the rect to the middle of the parent's bottom edge, so y is measured upwards from there
// whatever the screen's height.
engine::RectTransform* BottomCentred(engine::GameObject* g, float y, engine::Vec2 size) {
    auto* rect = g->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->anchoredPosition = {0.0f, y};
    rect->sizeDelta = size;
    return rect;
}

engine::GameObject* BuildLoading(engine::GameObject* overlay) {
    engine::GameObject* loading = engine::GameObject::Create("Loading", overlay);
    loading->SetActive(false);
    BottomCentred(loading, kIndicatorHeight, {kDotGap * kDots, kDotSize});
    // Loaded once and shared by the dots.
    std::shared_ptr<engine::Sprite> dot = engine::Sprite::Load(BootScene::kDotSpriteKey, 0.0f, 64);
    for (int i = 0; i < kDots; ++i) {
        engine::GameObject* g = engine::GameObject::Create("Dot" + std::to_string(i), loading);
        auto* rect = g->AddComponent<engine::RectTransform>(); // centred in the indicator
        // Centres the row on zero: three dots land at -54, 0 and 54.
        rect->anchoredPosition = {(i - (kDots - 1) / 2.0f) * kDotGap, 0.0f};
        rect->sizeDelta = {kDotSize, kDotSize};
        auto* image = g->AddComponent<engine::Image>();
        image->sprite = dot;
        image->preserveAspect = true;
        image->raycastTarget = false;
        // The same alpha as the pulse's resting value, so a dot does not jump when the clip
        // starts.
        image->color = engine::Color{1.0f, 1.0f, 1.0f, 0.3f};
    }
    auto* player = loading->AddComponent<engine::AnimationPlayer>();
    // Added to the dots' parent because the clip addresses them by child name. The default clip's
    // name must match the one LoadingPulse gives its clip.
    player->AddClip(BootScene::LoadingPulse());
    player->SetDefaultClip(std::string(BootScene::kPulseClip));
    return loading;
}

engine::GameObject* BuildLoadFailed(engine::GameObject* overlay) {
    engine::GameObject* failed = engine::GameObject::Create("LoadFailed", overlay);
    failed->SetActive(false);
    BottomCentred(failed, kIndicatorHeight, {820.0f, 220.0f});
    auto* band = failed->AddComponent<engine::Image>();
    band->color = engine::Color{0.0f, 0.0f, 0.0f, 0.7f};
    band->raycastTarget = false;

    engine::GameObject* text = engine::GameObject::Create("Text", failed);
    auto* rect = text->AddComponent<engine::RectTransform>();
    rect->StretchToParent();
    rect->SetOffsetMin({30.0f, 20.0f});
    // The upper offset is negative to pull the corner inwards, which leaves 760 by 180 for the
    // text inside the 820 by 220 band.
    rect->SetOffsetMax({-30.0f, -20.0f});
    auto* label = text->AddComponent<engine::TextLabel>();
    label->fontSize = 40.0f;
    label->fontFamily = engine::Localization::SelectedLocale().font;
    // Set before the table is asked for, so the label has words while the table loads and also if
    // it fails.
    label->SetText(kLoadFailedFallback);

    // The boot scene comes before the game's localization manager: read the table here.
    engine::Ref<engine::TextLabel> target(label);
    engine::Task<std::shared_ptr<const engine::StringTable>> table = engine::Localization::GetTableAsync("SystemTx");
    // The table may arrive after this function has returned and the scene is gone. The task and a
    // Ref are therefore captured by value, and the label is looked up again before use.
    table.OnCompleted([target, table] {
        engine::TextLabel* l = target.Get();
        if (l == nullptr) return;
        if (table.IsFaulted()) {
            try {
                // Result rethrows the load's error, which is the way to get its text for the log.
                // The built-in message stays on the label.
                table.Result();
            } catch (const std::exception& e) {
                engine::PlatformLog::Error(std::string("boot scene: no load-failure message: ") + e.what());
            }
            return;
        }
        // A table without the entry also leaves the built-in message in place and logs the locale
        // concerned.
        if (const std::string* text = table.Result()->Find(BootScene::kLoadFailedEntry))
            l->SetText(*text);
        else
            engine::PlatformLog::Error("boot scene: the \"SystemTx\" table of " + table.Result()->Locale() +
                                       " has no entry \"" + std::string(BootScene::kLoadFailedEntry) + "\"");
    });
    return failed;
}
} // namespace

// Splits the clip into one equal slot per dot, 0.4 of 1.2 for three. Each curve rests at 0.3,
// peaks in the middle of its slot and returns to 0.3. Dot1 rises from 0.4, peaks at 0.6 and is
// back at 0.8. Start and end values are equal, so the loop has no visible seam.
engine::AnimationClip BootScene::LoadingPulse() {
    engine::AnimationClip clip(std::string(kPulseClip), kPulseLength, true);
    const float step = kPulseLength / kDots;
    for (int i = 0; i < kDots; ++i) {
        const float peak = step * i + step / 2;
        clip.Float("Dot" + std::to_string(i), "color.a",
                   engine::AnimationCurve{
                       {0.0f, 0.3f}, {step * i, 0.3f}, {peak, 1.0f}, {step * (i + 1), 0.3f}, {kPulseLength, 0.3f}});
    }
    return clip;
}

void BootScene::Build(engine::Scene&, bool playClip) {
    // The splash first: it takes its frame's look at the video's end before the player moves on,
    // so the game scene is activated in the frame after the video has ended.
    engine::GameObject* root = engine::GameObject::Create("Splash");
    auto* splash = root->AddComponent<SplashScreen>();

    engine::VideoPlayer* player = engine::VideoScreen::Create("SplashVideo");
    if (playClip) player->SetClip(std::string(kClipKey));

    engine::GameObject* overlay = engine::GameObject::Create("BootOverlay");
    // One above the video's canvas, so the indicator and the message are drawn over the picture.
    overlay->AddComponent<engine::Canvas>()->sortingOrder = engine::VideoScreen::kSortingOrder + 1;
    overlay->AddComponent<engine::RectTransform>()->StretchToParent();

    // The splash was added before the objects it uses existed, so its references are filled in
    // last.
    splash->_firstSceneReference = std::string(kFirstSceneKey);
    splash->VideoPlayer = player;
    splash->LoadingGo = BuildLoading(overlay);
    splash->LoadFailedGo = BuildLoadFailed(overlay);
}

engine::Task<std::uint64_t> BootScene::Start(engine::Engine& engine, bool playClip) {
    // Checked first, so a call inside a frame throws before anything is registered or queued.
    engine.RequireBetweenFrames("BootScene::Start");
    // Must come before the load, which finds the builder by its key.
    RegisterBootScene(playClip);
    return engine.Scenes().LoadSceneAsync(std::string(kKey), engine::LoadSceneMode::Single, true);
}

void RegisterBootScene(bool playClip) {
    // The flag is copied into the builder because the scene is built later, after this call has
    // returned.
    engine::SceneManager::Register(std::string(BootScene::kKey),
                                   [playClip](engine::Scene& scene) { BootScene::Build(scene, playClip); });
}
