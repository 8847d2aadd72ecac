// The frame-rate display of development builds: a small label in the screen's top-left corner,
// shown and hidden with F3 or the settings page's development button.
// SPDX-License-Identifier: MIT
#pragma once

#include "core/ShowFPS.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/KeyCode.h"
#include "engine/Ref.h"

// Sits on the UI root, above every view. Main thread only.
class FrameRateDisplay : public engine::Component {
public:
    static constexpr engine::KeyCode kToggleKey = engine::KeyCode::F3;

    // Builds the hidden label under parent and the display that shows it.
    static FrameRateDisplay* Build(engine::GameObject* parent);

    bool Shown() const;
    // Shown again, it counts afresh: the first figure covers only frames it saw.
    void SetShown(bool bShown);
    void Toggle() { SetShown(!Shown()); }

    engine::Ref<engine::GameObject> Panel;
    engine::Ref<Tovrin::UI::ShowFPS> Counter;

protected:
    void Update() override;
};
