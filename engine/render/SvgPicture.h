// An SVG asset's text, checked and measured when it is read, rasterised at any width on request.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/render/PixelBuffer.h"

namespace engine {

class SvgPicture {
public:
    // Checks the text with the same parser the rasterising uses (so a picture that would fail
    // to draw fails here) and reads its natural size from the root element. Throws
    // std::runtime_error with the reason when the text is no usable SVG.
    static SvgPicture Parse(std::string text);

    // The natural size in pixels (96 per inch), as the rasteriser sees it; 0 when the root
    // element does not say (no width, height or view box: the size comes from the shapes).
    float NaturalWidth() const { return mWidth; }
    float NaturalHeight() const { return mHeight; }
    bool KnowsSize() const { return mWidth > 0.0f && mHeight > 0.0f; }

    // The size in pixels of a rasterisation asked to be `width` pixels wide (requires KnowsSize()).
    int WidthAt(int width) const;
    int HeightAt(int width) const;
    // The picture `width` pixels wide, height by its aspect. Throws std::runtime_error.
    PixelBuffer Rasterise(int width) const;

private:
    std::string mText;
    float mWidth = 0.0f;
    float mHeight = 0.0f;
};

} // namespace engine
