// An asset loader that needs setting up before use. Nothing in the game uses one.
// SPDX-License-Identifier: MIT
#pragma once

namespace Tovrin::Core {

class IAssetLoader {
public:
    virtual ~IAssetLoader() = default;
    virtual void Initialize() = 0;
};

} // namespace Tovrin::Core
