// Shows and hides the starry sky behind the main menu; the single instance of the effects.
// SPDX-License-Identifier: MIT
#pragma once

#include "core/SingletonMono.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
}

class VFXManager : public Tovrin::Core::SingletonMono<VFXManager> {
public:
    // Set in the scene editor.
    engine::Camera* VfxCamrea = nullptr; // the effects' camera; not used by the code
    engine::GameObject* Star_vfx = nullptr;
    bool mShowingStar_vfx = false;

    void Show_StarrySky();
    void Hide_StarrySky();

    // Moves the sky into a page, right after the page's first child (its backdrop), so it is
    // drawn over the backdrop and under everything else the page shows.
    void AttachStarrySky(engine::GameObject& page);

private:
    // Star_vfx if its object still exists (it may live in a page that was destroyed).
    engine::GameObject* Star();
    engine::GameObject* mStarSeen = nullptr;
    engine::Ref<engine::GameObject> mStar;
};
