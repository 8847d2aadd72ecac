// Walking the open scenes to put reduced motion and the text size on them.
// SPDX-License-Identifier: MIT
#include "ui/AccessibilityKeeper.h"

#include "engine/AnimationPlayer.h"
#include "engine/Engine.h"
#include "engine/HierarchyRevision.h"
#include "engine/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/render/Toast.h"
#include "media/LanguageSetting.h"
#include "ui/ButtonZoomAnim.h"
#include "ui/StarrySky.h"

void AccessibilityKeeper::Apply(engine::GameObject& root, bool bReducedMotion, float textScale) {
    engine::Engine::Current().SetReducedMotion(bReducedMotion); // for players made later
    // One walk over the tree, looking at each component once: it runs whenever the trees change.
    for (const auto& component : root.Components()) {
        engine::Component* c = component.get();
        if (auto* canvas = dynamic_cast<engine::Canvas*>(c)) {
            canvas->textScale = textScale;
        } else if (auto* player = dynamic_cast<engine::AnimationPlayer*>(c)) {
            player->reducedMotion = bReducedMotion;
        } else if (auto* zoom = dynamic_cast<ButtonZoomAnim*>(c)) {
            zoom->still = bReducedMotion;
        } else if (auto* sky = dynamic_cast<StarrySky*>(c)) {
            if (sky->still && !bReducedMotion) sky->Wake(); // let go of stillness: it twinkles from now
            sky->still = bReducedMotion;
        }
    }
    for (std::size_t i = 0; i < root.ChildCount(); ++i) Apply(*root.Child(i), bReducedMotion, textScale);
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
