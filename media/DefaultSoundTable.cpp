// The game's sound table and chapter music.
// SPDX-License-Identifier: MIT
#include "media/DefaultSoundTable.h"

#include <stdexcept>

// Builds the clips from fixed asset paths, for the effects as a table by kind and for the music by
// chapter number.
std::vector<SoundEffect> DefaultSoundTable::Rows() {
    return {
        {SEType::Eliminate, engine::AudioClip("audio/sfx/eliminate.ogg")},
        {SEType::Selected, engine::AudioClip("audio/sfx/selected.ogg")},
        {SEType::Win, engine::AudioClip("audio/sfx/win.ogg")},
        {SEType::UI, engine::AudioClip("audio/sfx/ui.ogg")},
        {SEType::Tip, engine::AudioClip("audio/sfx/tip.ogg")},
        {SEType::Fog, engine::AudioClip("audio/sfx/fog.ogg")},
    };
}

// The range is checked before a path is built: 3 gives audio/music/chapter3.ogg, while 0 and 7
// throw with the number and the allowed range in the message.
engine::AudioClip DefaultSoundTable::ChapterMusic(int nChapter) {
    if (nChapter < 1 || nChapter > kChapterMusicCount)
        throw std::out_of_range("chapter music: no music for chapter " + std::to_string(nChapter) + " (1.." +
                                std::to_string(kChapterMusicCount) + ")");
    return engine::AudioClip("audio/music/chapter" + std::to_string(nChapter) + ".ogg");
}
