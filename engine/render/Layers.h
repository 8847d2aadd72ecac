// Names of the 32 object layers that cameras select by mask ("Default" = 0, "UI" = 5).
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    // The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // The layer of that name, given the first free number when it is new.
    static int Define(std::string_view name);
    static std::uint32_t Mask(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
    // Bits of the named layers (unknown names add nothing).
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

} // namespace engine
