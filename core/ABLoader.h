// An asset-bundle loader that was never written: Initialize throws.
// SPDX-License-Identifier: MIT
#pragma once

#include "core/IAssetLoader.h"

namespace Tovrin::Core {

class ABLoader : public IAssetLoader {
public:
    // Throws std::logic_error "ABLoader::Initialize is not implemented".
    void Initialize() override;
};

} // namespace Tovrin::Core
