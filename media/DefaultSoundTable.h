// The game's sound table and chapter music: which asset sounds for each effect kind and chapter.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "media/SoundEffect.h"

class DefaultSoundTable {
public:
    // One row per kind, in kind order, each naming assets/audio/sfx/<kind>.ogg.
    static std::vector<SoundEffect> Rows();
    // The music of chapter nChapter (counted from 1): assets/audio/music/chapter<n>.ogg.
    // Throws std::out_of_range outside 1..kChapterMusicCount.
    static engine::AudioClip ChapterMusic(int nChapter);

    static constexpr int kChapterMusicCount = 6;
};
