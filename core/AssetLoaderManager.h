// Holds the asset loader in use. Nothing sets it: it stays null.
// SPDX-License-Identifier: MIT
#pragma once

#include "core/IAssetLoader.h"

namespace Tovrin::Core {

class AssetLoaderManager {
public:
    AssetLoaderManager() = delete;

    static inline IAssetLoader* Instance = nullptr;
};

} // namespace Tovrin::Core
