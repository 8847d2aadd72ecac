// Builds the game scene's ad object: the rewarded-ad proxy and its adapter, with the ids from
// the ads settings file.
// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class GameObject;
}

class AdsObject {
public:
    static constexpr const char* kName = "AdvProxy";

    // The adapter registers with the proxy before its first frame, which initialises at once.
    static engine::GameObject* Build();
};
