// The blur material's texture.
// SPDX-License-Identifier: MIT
#include "ui/BlurRenderer.h"

#include "engine/PlatformLog.h"

// Binds the render texture to the blur material on enabling and again through Lod; without a
// material, nothing happens.
void BlurRenderer::Hand() {
    if (blurMaterial) blurMaterial->SetTexture("_RenderTex", renderTexture);
}

void BlurRenderer::OnEnable() { Hand(); }

void BlurRenderer::Lod() {
    Hand();
    engine::PlatformLog::Info(" blurMaterial.SetTexture");
}
