// A float over time, linearly interpolated between keys and held past the ends.
// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// Keys must be given in ascending time order: AnimationCurve stores them unsorted, and Evaluate
// takes the first key at or after the asked time.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys) : mKeys(keys) {}
    explicit AnimationCurve(std::vector<Keyframe> keys) : mKeys(std::move(keys)) {}

    // With keys (0, 0) and (2, 10), t = 0.5 gives 0 + 10 * 0.5 / 2 = 2.5. Where two keys share a
    // time, the earlier counts at that time and the later just after it, which makes a step.
    float Evaluate(float t) const {
        if (mKeys.empty()) return 0.0f;
        if (t <= mKeys.front().time) return mKeys.front().value;
        for (std::size_t i = 1; i < mKeys.size(); ++i) {
            const Keyframe& b = mKeys[i];
            if (t <= b.time) {
                const Keyframe& a = mKeys[i - 1];
                float span = b.time - a.time;
                return span <= 0.0f ? b.value : a.value + (b.value - a.value) * (t - a.time) / span;
            }
        }
        return mKeys.back().value;
    }
    const std::vector<Keyframe>& Keys() const { return mKeys; }
    float EndTime() const { return mKeys.empty() ? 0.0f : mKeys.back().time; }

private:
    std::vector<Keyframe> mKeys;
};

} // namespace engine
