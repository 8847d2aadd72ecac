// An offscreen picture a camera draws into and a view's image shows.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace engine {

class RenderTexture {
public:
    RenderTexture(int width, int height);
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    std::uint64_t Id() const { return mId; }

private:
    int mWidth, mHeight;
    std::uint64_t mId;
};

} // namespace engine
