// Orthographic camera: the main camera lookup and conversions between screen and world.
// SPDX-License-Identifier: MIT
#include "engine/render/Camera.h"

#include "engine/GameObject.h"
#include "engine/render/SceneWalker.h"
#include "engine/render/Screen.h"

namespace engine {

// Finds the main camera and converts between screen pixels, with y growing downwards from the top,
// and world units, with y growing upwards. ScreenToWorld and WorldToScreen are inverses built on
// the same size, scale and camera position, so a change to one needs the matching change in the
// other.
Camera* Camera::Main() {
    Camera* marked = nullptr;
    Camera* firstScreen = nullptr;
    SceneWalker::ForEachActive([&](GameObject& g) {
        if (marked) return false;
        for (auto& c : g.Components())
            if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->Enabled()) {
                if (cam->isMain) marked = cam;
                else if (!firstScreen && !cam->targetTexture) firstScreen = cam;
            }
        return true;
    });
    return marked ? marked : firstScreen;
}

Vec2 Camera::TargetSize() const {
    if (targetTexture) return {static_cast<float>(targetTexture->Width()), static_cast<float>(targetTexture->Height())};
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float Camera::PixelsPerUnit() const {
    // orthographicSize is half the visible height: 720 pixels at size 5 give 720 / 10 = 72 pixels
    // per unit. A size of zero or less gives 1 instead of a division by zero.
    return orthographicSize > 0.0f ? TargetSize().y / (2.0f * orthographicSize) : 1.0f;
}

Vec2 Camera::ScreenToWorld(Vec2 p) const {
    Vec2 size = TargetSize();
    float ppu = PixelsPerUnit();
    Vec3 pos = gameObject().GetTransform().Position();
    // With a 1280x720 target, 72 pixels per unit and the camera at (0, 0), pixel (712, 288)
    // becomes (1, 1).
    return {pos.x + (p.x - size.x * 0.5f) / ppu, pos.y + (size.y * 0.5f - p.y) / ppu};
}

Vec2 Camera::WorldToScreen(Vec2 w) const {
    Vec2 size = TargetSize();
    float ppu = PixelsPerUnit();
    Vec3 pos = gameObject().GetTransform().Position();
    return {(w.x - pos.x) * ppu + size.x * 0.5f, size.y * 0.5f - (w.y - pos.y) * ppu};
}

} // namespace engine
