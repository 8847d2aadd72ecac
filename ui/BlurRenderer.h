// Hands its render texture to its blur material, so an image drawn with that material shows a
// soft copy of what lies behind it (a popup's backdrop).
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

class BlurRenderer : public engine::Component {
public:
    // Set in the scene editor.
    std::shared_ptr<engine::Material> blurMaterial;
    std::shared_ptr<engine::RenderTexture> renderTexture;

    // Sets "_RenderTex" again and writes a line to the platform log (an editor button "Test").
    void Lod();

protected:
    void OnEnable() override;

private:
    void Hand();
};
