// A random number source that gives the same numbers on every build of the game (desktop and
// browser), for boards every player must see alike: its own integer generator, shuffle and
// weighted pick, none of the standard library's distributions, whose output differs by library.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace quorbel::solver {

class PortableRandom {
public:
    explicit PortableRandom(std::uint64_t seed) : mState(seed) {}

    // SplitMix64: the next 64 random bits.
    std::uint64_t Next();
    // Uniform in [0, n) for n >= 1, without the bias of a plain remainder.
    int Below(int n);
    // Fisher-Yates, from the last element down.
    void Shuffle(std::vector<int>& values);
    // An index drawn with chance weights[i] / sum; the weights are not negative and not all 0.
    int Pick(const std::vector<int>& weights);

private:
    std::uint64_t mState;
};

} // namespace quorbel::solver
