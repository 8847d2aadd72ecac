// The synthesiser's building blocks: a mono sample buffer, oscillators, envelopes, filters.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace audiogen {

constexpr int kSampleRate = 22050;

// Deterministic noise, so every run writes the same sounds.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : mState(seed ? seed : 1u) {}
    float Next(); // -1..1
    int Below(int n); // 0..n-1

private:
    std::uint32_t mState;
};

class Synth {
public:
    static double MidiToHz(double note);
    // Adds a bell (two-operator FM whose brightness fades) at sample start; wrap > 0 folds
    // samples past the end back to the start, for loops.
    static void Bell(std::vector<float>& out, std::size_t start, double hz, double seconds, float gain,
                     double ratio = 2.0, double index = 2.5, bool wrap = false);
    // A soft sustained voice (detuned sines with a touch of second harmonic) with slow attack
    // and release, lasting `seconds` plus the release.
    static void Pad(std::vector<float>& out, std::size_t start, double hz, double seconds, float gain,
                    double attack, double release, bool wrap);
    // A round plucked bass: sine plus a little third harmonic, fast attack, exponential decay.
    static void Pluck(std::vector<float>& out, std::size_t start, double hz, double seconds, float gain, bool wrap);
    // A sine whose pitch glides exponentially from hz0 to hz1.
    static void Glide(std::vector<float>& out, std::size_t start, double hz0, double hz1, double seconds,
                      float gain, double decay);

    // One-pole low-pass in place; circular runs the filter twice around so a loop has no seam.
    static void LowPass(std::vector<float>& buf, double cutoffHz, bool circular);
    // Feedback echo; circular as above.
    static void Echo(std::vector<float>& buf, double delaySeconds, float feedback, float mix, bool circular);
    // Scales so the loudest sample is `peak`.
    static void Normalise(std::vector<float>& buf, float peak);
    // Short fades at both ends (effects only: loops must not fade).
    static void FadeEdges(std::vector<float>& buf, double inSeconds, double outSeconds);
};

} // namespace audiogen
