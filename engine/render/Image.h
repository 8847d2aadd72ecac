// A view element showing a sprite, or the picture of a render texture (a camera's view), over
// its rectangle.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "engine/render/Graphic.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;               // nullptr with no texture: a plain colour fill
    std::shared_ptr<RenderTexture> renderTexture; // shown instead of the sprite when set
    bool preserveAspect = false;
    // nullptr draws plainly; a blur material shows what lies under the image, softened.
    std::shared_ptr<Material> material;
    // A plain fill or a blur drawn over the whole screen, whatever its rectangle: a view's
    // backdrop laid out inside the safe area still reaches under a notch. Presses still meet
    // only its rectangle.
    bool fillsScreen = false;
};

} // namespace engine
