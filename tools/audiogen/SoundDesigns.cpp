// Sound effect designs: a soft pop for a jump, a blip for a selection, a rising chime for a win,
// a tiny tick for buttons, a two-note bell for a hint and a breathy whoosh for the fog.
// SPDX-License-Identifier: MIT
#include "tools/audiogen/SoundDesigns.h"

#include <cmath>

#include "tools/audiogen/Synth.h"

namespace audiogen {

namespace {

std::vector<float> Silence(double seconds) { return std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate)); }
std::size_t At(double seconds) { return static_cast<std::size_t>(seconds * kSampleRate); }

void Finish(std::vector<float>& b, float peak) {
    Synth::FadeEdges(b, 0.001, 0.02);
    Synth::Normalise(b, peak);
}

} // namespace

std::vector<float> SoundDesigns::Eliminate() {
    auto b = Silence(0.45);
    Synth::Glide(b, 0, 520.0, 150.0, 0.16, 0.9f, 18.0);              // the body of the pop
    Synth::Bell(b, At(0.03), Synth::MidiToHz(88), 0.35, 0.25f, 3.0, 1.5); // a sparkle on top
    Synth::Bell(b, At(0.07), Synth::MidiToHz(95), 0.30, 0.15f, 3.0, 1.2);
    Synth::LowPass(b, 5000.0, false);
    Finish(b, 0.8f);
    return b;
}

std::vector<float> SoundDesigns::Selected() {
    auto b = Silence(0.16);
    Synth::Glide(b, 0, 660.0, 990.0, 0.12, 0.8f, 30.0);
    Synth::Bell(b, 0, 1320.0, 0.14, 0.2f, 2.0, 0.8);
    Finish(b, 0.6f);
    return b;
}

std::vector<float> SoundDesigns::Win() {
    auto b = Silence(1.9);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Synth::Bell(b, At(0.11 * i), Synth::MidiToHz(notes[i]), 1.0, 0.45f, 2.0, 2.0);
    for (int n : {72, 76, 79, 84, 88}) Synth::Bell(b, At(0.48), Synth::MidiToHz(n), 1.4, 0.22f, 3.0, 1.0);
    Synth::Pad(b, At(0.4), Synth::MidiToHz(60), 0.6, 0.18f, 0.15, 0.8, false);
    Synth::Echo(b, 0.17, 0.3f, 0.3f, false);
    Finish(b, 0.8f);
    return b;
}

std::vector<float> SoundDesigns::Ui() {
    auto b = Silence(0.07);
    Synth::Glide(b, 0, 1800.0, 1400.0, 0.05, 0.7f, 90.0);
    Noise noise(7);
    for (std::size_t i = 0; i < At(0.004); ++i) b[i] += 0.25f * noise.Next();
    Synth::LowPass(b, 6000.0, false);
    Finish(b, 0.5f);
    return b;
}

std::vector<float> SoundDesigns::Tip() {
    auto b = Silence(1.0);
    Synth::Bell(b, 0, Synth::MidiToHz(79), 0.7, 0.5f, 3.5, 1.8);
    Synth::Bell(b, At(0.15), Synth::MidiToHz(86), 0.8, 0.5f, 3.5, 1.8);
    Synth::Echo(b, 0.13, 0.25f, 0.25f, false);
    Finish(b, 0.7f);
    return b;
}

std::vector<float> SoundDesigns::Fog() {
    auto b = Silence(0.95);
    Noise noise(11);
    // Noise through a band-pass whose centre rises and falls with the swell.
    double low = 0.0, band = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double x = static_cast<double>(i) / b.size();
        const double swell = std::sin(3.14159265 * x);
        const double centre = 300.0 + 1700.0 * swell;
        const double f = 2.0 * std::sin(3.14159265 * centre / kSampleRate);
        const double q = 0.35;
        const double high = noise.Next() - low - q * band;
        band += f * high;
        low += f * band;
        b[i] = static_cast<float>(band * swell * swell);
    }
    Finish(b, 0.55f);
    return b;
}

std::vector<SoundDesigns::Effect> SoundDesigns::All() {
    return {{"eliminate", Eliminate()}, {"selected", Selected()}, {"win", Win()},
            {"ui", Ui()},               {"tip", Tip()},           {"fog", Fog()}};
}

} // namespace audiogen
