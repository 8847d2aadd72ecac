// The desktop's way to change the language while playing: a key that selects the next locale.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"
#include "engine/KeyCode.h"

class LanguageSwitchKey : public engine::Component {
public:
    engine::KeyCode key = engine::KeyCode::F2;

protected:
    void Update() override;
};
