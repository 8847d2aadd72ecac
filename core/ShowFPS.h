// Shows the frame rate in a text label, refreshed once per interval.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/TextLabel.h"

namespace Tovrin::UI {

class ShowFPS : public engine::Component {
public:
    enum class ShowMode : std::int32_t { FPSNumber = 0, ms = 1 };

    engine::Ref<engine::TextLabel> FPSText;
    ShowMode FPSShowMode = ShowMode::ms;
    float UpdateInterval = 0.5f;
    double LastInterval = 0.0;
    std::int32_t Frames = 0;
    float FPS = 0.0f;

protected:
    void Start() override;
    void Update() override;

private:
    std::string mTempBuilder; // reused for every refresh
};

} // namespace Tovrin::UI
