// Walking the open scenes to put reduced motion and the text size on them.
// SPDX-License-Identifier: MIT
#include "ui/AccessibilityKeeper.h"

#include <vector>

#include "engine/AnimationPlayer.h"
#include "engine/Engine.h"
#include "engine/HierarchyRevision.h"
#include "engine/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/render/Toast.h"
#include "media/LanguageSetting.h"
#include "ui/ButtonZoomAnim.h"
#include "ui/StarrySky.h"

namespace {
template <class T>
std::vector<T*> Under(engine::GameObject& root) {
    std::vector<T*> found;
    root.GetComponentsInChildren(found, true);
    return found;
}
} // namespace

void AccessibilityKeeper::Apply(engine::GameObject& root, bool bReducedMotion, float textScale) {
    for (engine::Canvas* canvas : Under<engine::Canvas>(root)) canvas->textScale = textScale;
    for (engine::AnimationPlayer* player : Under<engine::AnimationPlayer>(root)) player->reducedMotion = bReducedMotion;
    for (ButtonZoomAnim* zoom : Under<ButtonZoomAnim>(root)) zoom->still = bReducedMotion;
    for (StarrySky* sky : Under<StarrySky>(root)) {
        // Let go of stillness: it twinkles again from now.
        if (sky->still && !bReducedMotion) sky->Wake();
        sky->still = bReducedMotion;
    }
}

void AccessibilityKeeper::ApplyToOpenScenes() {
    mReducedMotion = LanguageSetting::ReducedMotion();
    const float textScale = LanguageSetting::TextScale();
    engine::Toast::SetTextScale(textScale);
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    for (std::size_t i = 0; i < scenes.OpenSceneCount(); ++i) {
        engine::Scene& scene = scenes.OpenScene(i);
        for (std::size_t r = 0; r < scene.RootCount(); ++r) Apply(*scene.Root(r), mReducedMotion, textScale);
    }
    // Fields only: the walk leaves the trees as they were, so the counter stays where it is.
    mRevision = engine::HierarchyRevision::Current();
    if (mSettingsRevision != LanguageSetting::Revision()) engine::Engine::Current().RequestRedraw(); // shows at once
    mSettingsRevision = LanguageSetting::Revision();
}

void AccessibilityKeeper::OnEnable() { ApplyToOpenScenes(); }

void AccessibilityKeeper::LateUpdate() {
    if (engine::HierarchyRevision::Current() == mRevision && LanguageSetting::Revision() == mSettingsRevision &&
        LanguageSetting::ReducedMotion() == mReducedMotion)
        return;
    ApplyToOpenScenes();
}
