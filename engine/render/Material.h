// Drawing settings shared by renderers: a shader by name and named float and vector parameters.
// Copying a material copies all its parameters (a per-object clone).
#pragma once

#include <map>
#include <string>
#include <string_view>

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

    const std::map<std::string, float, std::less<>>& Floats() const { return mFloats; }
    const std::map<std::string, Vec4, std::less<>>& Vectors() const { return mVectors; }

private:
    std::string mShader;
    std::string mName;
    std::map<std::string, float, std::less<>> mFloats;
    std::map<std::string, Vec4, std::less<>> mVectors;
};

} // namespace engine
