// The line that names the controls while the keyboard or a controller is in use: which keys
// or buttons move, press and go back. Hidden while a pointer was used last.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class LocalizedLabel;

class ControlsPrompt : public engine::Component {
public:
    static constexpr const char* kKeysKey = "controls_keys";
    static constexpr const char* kPadKey = "controls_pad";

    // Set when the template is built: the label it fills (its object is shown and hidden).
    engine::Ref<LocalizedLabel> Label;

protected:
    void Update() override;
};
