// The press zoom and click sound added to the buttons of a view.
// SPDX-License-Identifier: MIT
#include "ui/ButtonFeedback.h"

#include <vector>

#include "engine/HierarchyRevision.h"
#include "engine/render/Button.h"
#include "ui/ButtonZoomAnim.h"
#include "ui/UISound.h"

void ButtonFeedback::Attach(engine::GameObject& root) {
    std::vector<engine::Button*> buttons;
    root.GetComponentsInChildren(buttons, true);
    for (engine::Button* button : buttons) {
        engine::GameObject& object = button->gameObject();
        if (object.GetComponent<ButtonZoomAnim>() == nullptr) object.AddComponent<ButtonZoomAnim>();
        if (object.GetComponent<UISound>() == nullptr) object.AddComponent<UISound>();
    }
}

void ButtonFeedback::OnEnable() {
    Attach(gameObject());
    mRevision = engine::HierarchyRevision::Current();
}

void ButtonFeedback::LateUpdate() {
    // Adding components moves the counter too: the walk after that finds nothing to add.
    if (engine::HierarchyRevision::Current() == mRevision) return;
    Attach(gameObject());
    mRevision = engine::HierarchyRevision::Current();
}
