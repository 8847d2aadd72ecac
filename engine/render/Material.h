// Drawing settings shared by renderers: a shader by name and named float and vector parameters.
// Copying a material copies all its parameters (a per-object clone).
// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/RenderTexture.h"
#include "engine/render/Vec4.h"

namespace engine {

class Material {
public:
    // Plain sprite drawing.
    static constexpr std::string_view kDefaultShader = "Sprites/Default";
    // Breaks the picture into shards that fade out as "_Fade" falls from 1 to 0; "_RandomUV"
    // (x, y) shifts the noise so that every cell breaks differently. Optional parameters:
    // "_ShardCount" (shards per side, default 6), "_Spread" (how far shards drift, default 0.35).
    static constexpr std::string_view kDissolveShader = "Quorbel/Dissolve";
    // On a view image: shows a soft copy of everything drawn under it so far. The screen is
    // shrunk into "_RenderTex" (its size sets the softness; without one, a quarter of the
    // screen), box-blurred "_Passes" times (default 2) with a radius of "_Radius" texture
    // pixels (default 3), and stretched back over the image's rectangle, tinted by its colour.
    static constexpr std::string_view kBlurShader = "Quorbel/Blur";

    explicit Material(std::string shader = std::string(kDefaultShader), std::string name = {});

    const std::string& Shader() const { return mShader; }
    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasFloat(std::string_view name) const;
    // The parameter's storage (made at 0 when absent), for animation tracks.
    float* FloatSlot(std::string_view name);

    void SetVector(std::string_view name, Vec4 value);
    Vec4 GetVector(std::string_view name, Vec4 fallback = {}) const;
    bool HasVector(std::string_view name) const;

    // Texture parameters (a render texture by name); nullptr when absent.
    void SetTexture(std::string_view name, std::shared_ptr<RenderTexture> texture);
    std::shared_ptr<RenderTexture> GetTexture(std::string_view name) const;

    const std::map<std::string, float, std::less<>>& Floats() const { return mFloats; }
    const std::map<std::string, Vec4, std::less<>>& Vectors() const { return mVectors; }

private:
    std::string mShader;
    std::string mName;
    std::map<std::string, float, std::less<>> mFloats;
    std::map<std::string, Vec4, std::less<>> mVectors;
    std::map<std::string, std::shared_ptr<RenderTexture>, std::less<>> mTextures;
};

} // namespace engine
