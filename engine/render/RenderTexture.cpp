// Render textures: a size and an id the drawing keeps its target under.
// SPDX-License-Identifier: MIT
#include "engine/render/RenderTexture.h"

#include <atomic>
#include <stdexcept>

namespace engine {
namespace {
std::atomic<std::uint64_t> gNextId{1};
}

RenderTexture::RenderTexture(int width, int height) : mWidth(width), mHeight(height), mId(gNextId++) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a render texture needs a positive size");
}

} // namespace engine
