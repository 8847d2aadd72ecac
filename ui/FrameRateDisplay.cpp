// The frame-rate label and its key.
// SPDX-License-Identifier: MIT
#include "ui/FrameRateDisplay.h"

#include "core/ScreenAdapt_SafeArea.h"
#include "engine/Engine.h"
#include "engine/render/Image.h"
#include "ui/ViewWidgets.h"

// Builds a panel with a text label and a frame counter on it, hidden at first, and switches the
// panel on and off by key. The key is read by the component on the parent object, which hiding the
// panel leaves active. SetShown restarts the counter just before the panel appears.
FrameRateDisplay* FrameRateDisplay::Build(engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create("FrameRate", parent);
    // Inside the safe area like the views, so a notch never hides the figure.
    object->AddComponent<engine::RectTransform>()->StretchToParent();
    object->AddComponent<Tovrin::Core::ScreenAdapt_SafeArea>()->FollowCanvas = true;
    auto* display = object->AddComponent<FrameRateDisplay>();
    engine::GameObject* panel = engine::GameObject::Create("Panel", object);
    ViewWidgets::Element(panel, {0.0f, 1.0f}, {190, -40}, {340, 64});
    engine::Image* back = panel->AddComponent<engine::Image>();
    back->color = {0.0f, 0.0f, 0.0f, 0.55f};
    back->raycastTarget = false; // a figure to read, never in the way of a press
    engine::TextLabel* text = ViewWidgets::Label(panel, "Text", "", 36.0f, {0.5f, 0.5f}, {0, 0}, {320, 56});
    text->SetText("-");
    display->Counter = panel->AddComponent<Tovrin::UI::ShowFPS>();
    display->Counter->FPSText = text;
    display->Panel = panel;
    panel->SetActive(false);
    return display;
}

bool FrameRateDisplay::Shown() const {
    const engine::GameObject* panel = Panel.Get();
    return panel != nullptr && panel->ActiveSelf();
}

void FrameRateDisplay::SetShown(bool bShown) {
    engine::GameObject* panel = Panel.Get();
    // Asking for the state it already has stops here, so a repeated show does not restart the
    // count.
    if (panel == nullptr || panel->ActiveSelf() == bShown) return;
    if (bShown) {
        if (Tovrin::UI::ShowFPS* counter = Counter.Get()) {
            // The interval starts from now and the frames from zero; otherwise the time spent
            // hidden would weigh on the first figure.
            counter->LastInterval = engine::Engine::Current().RealTime();
            counter->Frames = 0;
        }
    }
    panel->SetActive(bShown);
}

void FrameRateDisplay::Update() {
    if (engine::Engine::Current().GetInput().GetKeyDown(kToggleKey)) Toggle();
}
