// Chapter music: every note is written around the loop, so tails that pass its end sound at its start.
// SPDX-License-Identifier: MIT
#include "tools/audiogen/ChapterComposer.h"

#include <cmath>

#include "tools/audiogen/Synth.h"

namespace audiogen {

namespace {

const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
const std::vector<int> kLydian = {0, 2, 4, 6, 7, 9, 11};
const std::vector<int> kAeolian = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kMixolydian = {0, 2, 4, 5, 7, 9, 10};

// The note of scale degree d (any integer; wraps into octaves).
int Degree(const ChapterComposer::Style& s, int d) {
    const int n = static_cast<int>(s.scale.size());
    const int octave = (d >= 0) ? d / n : -((-d + n - 1) / n);
    return s.root + 12 * octave + s.scale[static_cast<std::size_t>(d - octave * n)];
}

} // namespace

std::vector<ChapterComposer::Style> ChapterComposer::Chapters() {
    return {
        {60, kMajor, 92.0, {0, 5, 3, 4, 0, 5, 3, 4}, 101, 2.0},      // meadow: bright and simple
        {57, kAeolian, 84.0, {0, 5, 2, 6, 0, 3, 5, 4}, 202, 3.0},    // lake: gentle minor
        {62, kDorian, 88.0, {0, 3, 0, 6, 0, 3, 4, 6}, 303, 2.0},     // forest: warm dorian
        {65, kLydian, 96.0, {0, 1, 0, 4, 5, 1, 3, 4}, 404, 3.5},     // clouds: floating lydian
        {55, kMixolydian, 80.0, {0, 6, 3, 0, 5, 6, 3, 4}, 505, 2.0}, // garden at night: slow
        {58, kMajor, 94.0, {0, 3, 4, 5, 0, 3, 1, 4}, 606, 2.5},      // dawn peak: climbing, brightening
    };
}

std::vector<float> ChapterComposer::Compose(const Style& style) {
    const auto beat = static_cast<std::size_t>(std::lround(60.0 / style.tempo * kSampleRate));
    const std::size_t bar = 4 * beat;
    std::vector<float> out(16 * bar, 0.0f);
    const double beatSeconds = static_cast<double>(beat) / kSampleRate;
    Noise choice(style.seed);

    for (std::size_t c = 0; c < style.chords.size(); ++c) {
        const int d = style.chords[c];
        const std::size_t start = c * 2 * bar;
        // Pad: the triad with an added ninth, voiced around middle C, overlapping the next chord.
        for (int step : {0, 2, 4, 8})
            Synth::Pad(out, start, Synth::MidiToHz(Degree(style, d + step) - 12), 8 * beatSeconds, 0.07f, 1.2, 1.6, true);
        // Bass: the root on the first and third beat of each bar.
        for (int b = 0; b < 2; ++b)
            for (int half : {0, 2})
                Synth::Pluck(out, start + b * bar + half * beat, Synth::MidiToHz(Degree(style, d) - 24),
                             1.8 * beatSeconds, half == 0 ? 0.22f : 0.14f, true);
        // Bells: eighth notes over chord tones, with rests, rising and falling.
        const int chordTones[] = {0, 2, 4, 7, 9};
        int index = choice.Below(3);
        for (int e = 0; e < 16; ++e) {
            if (choice.Below(100) < 35) continue;
            index += choice.Below(3) - 1;
            if (index < 0) index = 1;
            if (index > 4) index = 3;
            const float accent = (e % 4 == 0) ? 0.16f : 0.1f;
            Synth::Bell(out, start + static_cast<std::size_t>(e) * beat / 2,
                        Synth::MidiToHz(Degree(style, d + chordTones[index]) + 12), 2.2 * beatSeconds, accent,
                        style.bellRatio, 1.6, true);
        }
    }
    Synth::Echo(out, 0.75 * beatSeconds, 0.35f, 0.3f, true);
    Synth::LowPass(out, 4200.0, true);
    Synth::Normalise(out, 0.6f);
    return out;
}

} // namespace audiogen
