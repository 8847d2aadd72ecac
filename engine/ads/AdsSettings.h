// How the local rewarded-video service behaves and which ids the game gives it, read from the
// optional settings file "ads.json" in the persistent data folder.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct AdsSettings {
    static constexpr const char* kFileName = "ads.json";
    // The shipped identity (app id, app key, placement id) the data folder's file may override:
    // kept as a setting, never as a constant in the code.
    static constexpr const char* kIdentityKey = "ads/identity.json";

    enum class Thread { Main, Background };

    // The identity the game passes at initialisation (the key is a credential: never logged),
    // from kIdentityKey, then the data folder's file.
    std::string appId;
    std::string appKey;
    std::string placementId;
    bool debugLog = false;

    // The service's behaviour. Failure counts: the first N attempts of the run fail, -1 every one.
    double initSeconds = 0.5;
    int initFailures = 0;
    double loadSeconds = 1.0;
    double fillRate = 1.0;  // share of loads that get a video, 0 to 1
    std::uint32_t seed = 1; // the fill draws: the same seed gives the same sequence
    int playFailures = 0;
    Thread callbackThread = Thread::Main;
    double closeButtonSeconds = 3.0;
    std::string clip = "video/splash.ogv";

    // The file in the data folder.
    static std::filesystem::path File();
    // The shipped identity with the file's settings over it, or the defaults when there is no
    // file. Throws std::invalid_argument "PATH: FIELD: reason" for a file that cannot be read or
    // holds a bad or unknown field.
    static AdsSettings Load();
    static AdsSettings Read(const std::filesystem::path& file);
    static AdsSettings Read(const std::filesystem::path& file, AdsSettings base);
    // The same for text already read, over base; where names the source in errors.
    static AdsSettings Parse(std::string_view text, const std::string& where);
    static AdsSettings Parse(std::string_view text, const std::string& where, AdsSettings base);
};

} // namespace engine
