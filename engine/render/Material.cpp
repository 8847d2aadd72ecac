// Named shader parameters of a material.
// SPDX-License-Identifier: MIT
#include "engine/render/Material.h"

namespace engine {

// Parameters live in three separate maps for floats, vectors and textures, so one name can hold a
// value in each. Setters create or overwrite an entry, and the const getters return a fallback
// without adding anything.
Material::Material(std::string shader, std::string name) : mShader(std::move(shader)), mName(std::move(name)) {}

void Material::SetFloat(std::string_view name, float value) { *FloatSlot(name) = value; }

float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = mFloats.find(name);
    return it == mFloats.end() ? fallback : it->second;
}

bool Material::HasFloat(std::string_view name) const { return mFloats.find(name) != mFloats.end(); }

// SetFloat writes through this too. Asking for a slot creates the parameter, so HasFloat is true
// afterwards and GetFloat returns 0 instead of its fallback.
float* Material::FloatSlot(std::string_view name) {
    auto it = mFloats.find(name);
    if (it == mFloats.end()) it = mFloats.emplace(std::string(name), 0.0f).first;
    return &it->second; // map nodes do not move, so the pointer stays valid
}

void Material::SetVector(std::string_view name, Vec4 value) {
    // The map compares string views directly, so a std::string key is built only for a new name.
    auto it = mVectors.find(name);
    if (it == mVectors.end())
        mVectors.emplace(std::string(name), value);
    else
        it->second = value;
}

Vec4 Material::GetVector(std::string_view name, Vec4 fallback) const {
    auto it = mVectors.find(name);
    return it == mVectors.end() ? fallback : it->second;
}

bool Material::HasVector(std::string_view name) const { return mVectors.find(name) != mVectors.end(); }

void Material::SetTexture(std::string_view name, std::shared_ptr<RenderTexture> texture) {
    auto it = mTextures.find(name);
    if (it == mTextures.end())
        mTextures.emplace(std::string(name), std::move(texture));
    else
        it->second = std::move(texture);
}

std::shared_ptr<RenderTexture> Material::GetTexture(std::string_view name) const {
    auto it = mTextures.find(name);
    // A texture stored as nullptr reads the same as an absent one.
    return it == mTextures.end() ? nullptr : it->second;
}

} // namespace engine
