// Development builds only: a key that restarts the level and a way to pass it without playing.
// SPDX-License-Identifier: MIT
#pragma once

#if defined(QUORBEL_DEV_LOGGING)

#include <string>

#include "engine/Component.h"
#include "engine/KeyCode.h"

class GM : public engine::Component {
public:
    // Kept with the scene; nothing reads them.
    float waitInputTime = 1.0f;
    std::string gmInputKey;

    // The key that restarts the current level: F5, as a reload. Space presses the focused control
    // or the board's cursor cell, so it cannot also throw the board away.
    static constexpr engine::KeyCode kReplayKey = engine::KeyCode::F5;

    // Reports the current level as won (as the level run would).
    void PassCurrentLevel();

protected:
    void Update() override;
};

#endif
