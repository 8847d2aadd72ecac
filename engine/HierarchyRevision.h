// A counter of changes to the scene trees that the per-frame walks depend on: objects made,
// freed, moved, reordered or (de)activated, components added or removed. Whoever caches the
// result of a walk (the drawing's lists of cameras, renderers and views) rebuilds it when the
// counter has moved, and reuses it otherwise.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace engine {

class HierarchyRevision {
public:
    static std::uint64_t Current() { return sValue; }
    static void Touch() { ++sValue; }

private:
    static inline std::uint64_t sValue = 1; // main thread only, like the trees themselves
};

} // namespace engine
