// A marker carrying an event number. The bus does not read it.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace Tovrin::Core {

struct EventAttribute {
    constexpr explicit EventAttribute(std::uint64_t nEventId) noexcept : EventId(nEventId) {}

    std::uint64_t EventId;
};

} // namespace Tovrin::Core
