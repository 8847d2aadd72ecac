// A text label in a view: UTF-8 text (Chinese included) in a font found by family name, wrapped
// to the element's width.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/render/Graphic.h"
#include "engine/render/TextAlign.h"

namespace engine {

class TextLabel : public Graphic {
public:
    TextLabel() { raycastTarget = false; }

    void SetText(std::string text) { mText = std::move(text); }
    const std::string& Text() const { return mText; }

    float fontSize = 36.0f;  // design pixels
    std::string fontFamily;  // empty: the current default family (see Fonts)
    TextAlign horizontal = TextAlign::Center;
    TextAlign vertical = TextAlign::Center;
    bool wrap = true;        // break lines at the element's width
    // Without wrap: a text wider than the element is drawn smaller to fit, down to half size
    // (a title that must stay on one line).
    bool shrinkToFit = false;
    bool bold = false;

private:
    std::string mText;
};

} // namespace engine
