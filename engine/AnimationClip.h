// Animation data built in code: keyframed float tracks on an object tree and timed events.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/Vec3.h"

namespace engine {

struct AnimationTrack {
    // Object the track drives, as a path below the player's object ("" for the object itself).
    std::string path;
    // "localPosition.x|y|z", "localScale.x|y|z", "localRotationZ", or a float a component
    // offers by name ("alpha", "color.a", "material._Fade", "mFade").
    std::string property;
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0.0f;
    // Named operation called on the components of the player's object.
    std::string function;
};

struct AnimationClip {
    std::string name;
    float length = 0.0f; // seconds; the end-of-clip event sits at this time
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength, bool looping = false)
        : name(std::move(clipName)), length(clipLength), loop(looping) {}

    AnimationClip& Float(std::string path, std::string property, AnimationCurve curve) {
        tracks.push_back({std::move(path), std::move(property), std::move(curve)});
        return *this;
    }
    struct VecKey {
        float time;
        Vec3 value;
    };
    // Position and scale as x and y tracks (z is left alone).
    AnimationClip& Position(std::string path, std::initializer_list<VecKey> keys) { return Vec2Tracks(path, "localPosition", keys); }
    AnimationClip& Scale(std::string path, std::initializer_list<VecKey> keys) { return Vec2Tracks(path, "localScale", keys); }
    AnimationClip& Rotation(std::string path, AnimationCurve degrees) { return Float(std::move(path), "localRotationZ", std::move(degrees)); }
    AnimationClip& Event(float time, std::string function) {
        events.push_back({time, std::move(function)});
        return *this;
    }
    // The operation called when the clip reaches its end.
    AnimationClip& AtEnd(std::string function) { return Event(length, std::move(function)); }

private:
    AnimationClip& Vec2Tracks(const std::string& path, const std::string& prop, std::initializer_list<VecKey> keys) {
        std::vector<Keyframe> xs, ys;
        for (const VecKey& k : keys) {
            xs.push_back({k.time, k.value.x});
            ys.push_back({k.time, k.value.y});
        }
        tracks.push_back({path, prop + ".x", AnimationCurve(std::move(xs))});
        tracks.push_back({path, prop + ".y", AnimationCurve(std::move(ys))});
        return *this;
    }
};

} // namespace engine
