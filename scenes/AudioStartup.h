// Starts the audio manager with the player's saved sound switches.
// SPDX-License-Identifier: MIT
#pragma once

class AudioManager;

class AudioStartup {
public:
    AudioStartup() = delete;

    // Initialises the audio manager with the current user's saved effect and music switches.
    // The save data must be loaded (the save system's error otherwise).
    static void Initialize(AudioManager& rAudio);
};
