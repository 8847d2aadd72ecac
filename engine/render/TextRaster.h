// Turns a UTF-8 text into white pixels with alpha (tinted when drawn), in the first family that
// has every glyph: the asked one, else the fallbacks (so Chinese text finds a CJK font).
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "engine/render/PixelBuffer.h"
#include "engine/render/TextAlign.h"

namespace engine {

class TextRaster {
public:
    // pixelSize is the font size in pixels; wrapWidth 0 keeps each line whole. An empty text, or
    // one no font can show, gives an empty buffer.
    // Wrapped lines line up by align; bold thickens the strokes (synthesised where the family has
    // no bold face).
    static PixelBuffer Render(std::string_view text, const std::string& family, int pixelSize, int wrapWidth,
                              TextAlign align = TextAlign::Center, bool bold = false);
    // How wide Render would make the text on one line, in pixels (0 when no font can show it).
    static int LineWidth(std::string_view text, const std::string& family, int pixelSize, bool bold = false);
    // The family Render would use for this text.
    static std::string FamilyFor(std::string_view text, const std::string& family);
};

} // namespace engine
