// The SDL mixer sound device, with its fallback to the dummy driver; clips are read through the
// checked file reader and handed to the mixer as bytes.
// SPDX-License-Identifier: MIT
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AssetPaths.h"
#include "engine/Files.h"
#include "engine/PlatformLog.h"

namespace engine {

// Plays clips through SDL_mixer, loading each on first use and keeping it until the device is
// destroyed. Effects play on a mixer channel kept for their source, while streamed clips share the
// mixer's single music stream, whose current source is musicOwner. Play loads the clip, sets the
// volume and starts it; the other calls find the sound again by source id. If neither the usual
// driver nor the dummy one opens, open stays false and playback calls do nothing.
struct SdlAudioDevice::Impl {
    bool open = false;
    bool subsystem = false;
    std::string driver;
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    struct Stream {
        Mix_Music* music = nullptr;
        std::unique_ptr<std::string> bytes; // what the stream decodes from
    };
    std::unordered_map<std::string, Stream> music;
    std::set<std::string> failedClips; // each unreadable clip is logged once
    std::unordered_map<std::uint64_t, int> channels; // effect source -> its mixer channel
    std::vector<int> freeChannels; // channels of released sources, reused first
    std::uint64_t musicOwner = 0;
    int channelCount = 0;

    bool OpenWith(const char* forcedDriver, std::string& error) {
        if (forcedDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, forcedDriver, SDL_HINT_OVERRIDE);
        const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
        // The forced driver is for this opening only; a later device chooses afresh.
        if (forcedDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (initialised != 0) {
            // The error text is taken before any clean-up call, which could replace it.
            error = SDL_GetError();
            return false;
        }
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            error = Mix_GetError();
            // Undoes the initialisation above, so that a second try with the dummy driver starts
            // the audio subsystem afresh.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        subsystem = true;
        const char* name = SDL_GetCurrentAudioDriver();
        driver = name ? name : "unknown";
        return true;
    }

    // Maps 0..1 to the mixer's 0..128, rounding to the nearest step: 0.5 gives 64 and 0.7 gives
    // 90. Values outside the range are clamped first.
    static int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

    bool Fail(const std::string& key, const std::string& why) {
        // insert reports whether the key is new, which limits the warning to the first failure of
        // a clip.
        if (failedClips.insert(key).second)
            PlatformLog::Warning("audio: cannot play '" + key + "': " + why);
        return false;
    }

    // The clip's file through the checked reader (a regular file inside the assets folder, of
    // bounded size), so SDL never opens a FIFO, a folder or a device itself.
    bool ReadClip(const std::string& key, std::string& bytes) {
        try {
            bytes = Files::ReadAllText(AssetPaths::Resolve(key));
            return true;
        } catch (const std::exception& e) {
            return Fail(key, e.what());
        }
    }

    Mix_Chunk* Chunk(const std::string& key) {
        // The cache is looked at before the failures, so a clip that loaded but once failed to
        // start is tried again, while one that failed to load is not read again.
        if (auto it = chunks.find(key); it != chunks.end()) return it->second;
        if (failedClips.count(key)) return nullptr;
        std::string bytes;
        if (!ReadClip(key, bytes)) return nullptr;
        // An effect is decoded whole now, so its bytes may go afterwards.
        Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        if (!c) {
            Fail(key, Mix_GetError());
            return nullptr;
        }
        return chunks[key] = c;
    }

    Mix_Music* Music(const std::string& key) {
        if (auto it = music.find(key); it != music.end()) return it->second.music;
        if (failedClips.count(key)) return nullptr;
        auto bytes = std::make_unique<std::string>();
        if (!ReadClip(key, *bytes)) return nullptr;
        // Music is decoded as it plays: its bytes stay while the stream lives.
        Mix_Music* m = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        if (!m) {
            Fail(key, Mix_GetError());
            return nullptr;
        }
        // Moving the unique_ptr leaves the string object where it is, so the pointer given to the
        // stream stays valid. Moving a plain string could relocate a short one's characters.
        music[key] = {m, std::move(bytes)};
        return m;
    }

    int Channel(std::uint64_t source) {
        if (auto it = channels.find(source); it != channels.end()) return it->second;
        int ch;
        if (!freeChannels.empty()) {
            ch = freeChannels.back();
            freeChannels.pop_back();
        } else {
            // Channels are numbered from 0 and the mixer grows by one when no released channel is
            // free, so sources do not cut off each other's effects.
            ch = channelCount++;
            Mix_AllocateChannels(channelCount);
        }
        return channels[source] = ch;
    }
};

SdlAudioDevice::SdlAudioDevice() : mImpl(std::make_unique<Impl>()) {
    std::string error;
    if (mImpl->OpenWith(nullptr, error)) {
        mImpl->open = true;
        if (mImpl->driver == "dummy")
            PlatformLog::Info("audio: dummy driver selected, the game runs silently");
    } else {
        std::string dummyError;
        // Second try, on a driver that needs no sound hardware; the first error is kept for the
        // warning.
        mImpl->open = mImpl->OpenWith("dummy", dummyError);
        if (mImpl->open)
            PlatformLog::Warning("audio: no sound device (" + error + "), the game runs silently on the dummy driver");
        else
            PlatformLog::Warning("audio: no sound device (" + error + ") and no dummy driver (" + dummyError +
                                 "), the game runs silently");
    }
    if (mImpl->open) {
        Mix_Init(MIX_INIT_OGG);
        // Drops the mixer's default channels to match channelCount, which starts at 0; Channel
        // adds them as sources need them.
        Mix_AllocateChannels(0);
    }
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!mImpl->open) return;
    // Playback is halted before clips are freed, and clips are freed before the mixer closes. The
    // music bytes go last, with mImpl, after their streams.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [key, stream] : mImpl->music) Mix_FreeMusic(stream.music);
    for (auto& [key, c] : mImpl->chunks) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    if (mImpl->subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::IsOpen() const { return mImpl->open; }

std::string SdlAudioDevice::Description() const {
    return mImpl->open ? "SDL mixer on " + mImpl->driver : "silent (no audio driver)";
}

void SdlAudioDevice::Play(const AudioPlayRequest& request) {
    if (!mImpl->open || !request.clip) return;
    const std::string& key = request.clip.Key();
    if (request.streamed) {
        Mix_Music* m = mImpl->Music(key);
        if (!m) return;
        Mix_VolumeMusic(Impl::ToMixVolume(request.volume));
        // Loop counts differ between the two calls: music takes 1 to play once, whereas a channel
        // takes 0 for no repeats. For both, -1 loops without end.
        if (Mix_PlayMusic(m, request.loop ? -1 : 1) != 0) {
            mImpl->Fail(key, Mix_GetError());
            return;
        }
        // The newest music source takes over the stream. If source 3 and then source 5 play music,
        // a later Stop for 3 leaves the music of 5 running.
        mImpl->musicOwner = request.source;
        return;
    }
    Mix_Chunk* c = mImpl->Chunk(key);
    if (!c) return;
    const int ch = mImpl->Channel(request.source);
    Mix_Volume(ch, Impl::ToMixVolume(request.volume));
    // Playing on the source's own channel halts what the channel was playing.
    if (Mix_PlayChannel(ch, c, request.loop ? -1 : 0) < 0) mImpl->Fail(key, Mix_GetError());
}

void SdlAudioDevice::Stop(std::uint64_t source, double) {
    if (!mImpl->open) return;
    if (mImpl->musicOwner == source) {
        Mix_HaltMusic();
        mImpl->musicOwner = 0;
    }
    // Checked apart from the music, as one source may have used both. A source that never played
    // an effect has no channel and is skipped.
    if (auto it = mImpl->channels.find(source); it != mImpl->channels.end()) Mix_HaltChannel(it->second);
}

bool SdlAudioDevice::IsPlaying(std::uint64_t source) const {
    if (!mImpl->open) return false;
    // The mixer only knows that some music is playing, so ownership must match too; the owner
    // stays set after a track ends by itself.
    if (mImpl->musicOwner == source && Mix_PlayingMusic()) return true;
    auto it = mImpl->channels.find(source);
    return it != mImpl->channels.end() && Mix_Playing(it->second);
}

void SdlAudioDevice::SetVolume(std::uint64_t source, float volume) {
    if (!mImpl->open) return;
    if (mImpl->musicOwner == source) Mix_VolumeMusic(Impl::ToMixVolume(volume));
    if (auto it = mImpl->channels.find(source); it != mImpl->channels.end())
        Mix_Volume(it->second, Impl::ToMixVolume(volume));
}

void SdlAudioDevice::ReleaseSource(std::uint64_t source, double time) {
    Stop(source, time);
    if (auto it = mImpl->channels.find(source); it != mImpl->channels.end()) {
        // Halted by Stop above, the channel can go to another source. Play sets the volume on each
        // start, so the old source's level does not carry over.
        mImpl->freeChannels.push_back(it->second);
        mImpl->channels.erase(it);
    }
}

} // namespace engine
