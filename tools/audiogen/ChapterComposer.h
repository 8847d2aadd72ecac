// Writes a calm, seamlessly looping piece per chapter: pad chords, a soft bass and a bell
// arpeggio over sixteen bars, each chapter with its own key, mode, tempo and pattern.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace audiogen {

class ChapterComposer {
public:
    struct Style {
        int root;                   // MIDI note of the key's tonic, octave 4
        std::vector<int> scale;     // semitone steps of the mode from the tonic
        double tempo;               // beats per minute
        std::vector<int> chords;    // scale degree (0-based) of each two-bar chord
        std::uint32_t seed;         // the arpeggio's choices
        double bellRatio;           // bell timbre
    };

    static std::vector<Style> Chapters();
    // A loop of exactly sixteen bars of four beats; its end runs straight into its start.
    static std::vector<float> Compose(const Style& style);
};

} // namespace audiogen
