// The portable random source: SplitMix64 and the draws built on it.
// SPDX-License-Identifier: MIT
#include "solver/PortableRandom.h"

#include <utility>

namespace quorbel::solver {

std::uint64_t PortableRandom::Next() {
    std::uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int PortableRandom::Below(int n) {
    const std::uint64_t range = static_cast<std::uint64_t>(n);
    // Draws past the last whole multiple of n are drawn again.
    const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % range);
    std::uint64_t r = Next();
    while (r >= limit) r = Next();
    return static_cast<int>(r % range);
}

void PortableRandom::Shuffle(std::vector<int>& values) {
    for (int i = static_cast<int>(values.size()) - 1; i > 0; --i)
        std::swap(values[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(Below(i + 1))]);
}

int PortableRandom::Pick(const std::vector<int>& weights) {
    int total = 0;
    for (const int w : weights) total += w;
    int r = Below(total);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (r < weights[i]) return static_cast<int>(i);
        r -= weights[i];
    }
    return static_cast<int>(weights.size()) - 1;
}

} // namespace quorbel::solver
