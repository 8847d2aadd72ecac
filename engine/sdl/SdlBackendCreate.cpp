// The desktop's window backend: the SDL backend itself.
// SPDX-License-Identifier: MIT
#include "engine/sdl/SdlBackend.h"

namespace engine {

std::unique_ptr<SdlBackend> SdlBackend::Create(Options options) {
    return std::make_unique<SdlBackend>(std::move(options));
}

} // namespace engine
