// The table of layer names.
// SPDX-License-Identifier: MIT
#include "engine/render/Layers.h"

#include <array>

namespace engine {
namespace {
// One table of 32 names, built on first use, backs every lookup; the index is the layer number and
// an empty string marks a free slot. Define adds names to it, while GetMask turns names into bits
// by way of NameToLayer and Mask.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
} // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }

int Layers::Define(std::string_view name) {
    // Defining a known name again returns its existing number.
    if (int existing = NameToLayer(name); existing >= 0) return existing;
    auto& n = Names();
    for (int i = 8; i < 32; ++i) // 0-7 are the built-in block
        if (n[i].empty()) {
            n[i] = std::string(name);
            return i;
        }
    // All slots from 8 to 31 are taken.
    return -1;
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // An unknown name gives -1, which Mask turns into 0. "Default" and "UI" together give 1 | 32 =
    // 33.
    for (auto name : names) mask |= Mask(NameToLayer(name));
    return mask;
}

} // namespace engine
