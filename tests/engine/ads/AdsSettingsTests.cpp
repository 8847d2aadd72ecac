// The rewarded-video settings file: defaults without it, every field read, and one error naming
// the file and the field for each kind of bad input.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/ads/AdsSettings.h"
#include "tests/support/TempDataFolder.h"

using engine::AdsSettings;

namespace {

// Checks that ad settings come out of JSON with the right values and that bad input is refused
// with a message pointing at the fault. ErrorOf turns a refusal by Parse into its text, or a fixed
// marker when nothing is thrown, so the table of bad inputs can compare plain strings; an
// exception of another type passes through and fails the test. The tests that call Load first make
// a TempDataFolder, which decides where AdsSettings::File() points.
std::string ErrorOf(const std::string& text) {
    try {
        AdsSettings::Parse(text, "data/ads.json");
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(AdsSettingsTest, WithoutTheFileTheServiceLoadsInASecondAndAlwaysFills) {
    // Has to exist before Load and for as long as the file is used; with nothing written into it,
    // Load falls back to the defaults.
    testsupport::TempDataFolder data;
    const AdsSettings s = AdsSettings::Load();
    EXPECT_EQ(s.loadSeconds, 1.0);
    EXPECT_EQ(s.fillRate, 1.0);
    EXPECT_EQ(s.initFailures, 0);
    EXPECT_EQ(s.playFailures, 0);
    EXPECT_EQ(s.callbackThread, AdsSettings::Thread::Main);
    EXPECT_FALSE(s.appId.empty());
    EXPECT_FALSE(s.appKey.empty());
    EXPECT_FALSE(s.placementId.empty());
}

TEST(AdsSettingsTest, ReadsEveryField) {
    testsupport::TempDataFolder data;
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before Load reads it.
    std::ofstream(AdsSettings::File()) << R"({"appId": "a", "appKey": "k", "placementId": "p", "debugLog": true,
        "initSeconds": 2, "initFailures": -1, "loadSeconds": 0.25, "fillRate": 0.5, "seed": 42,
        "playFailures": 3, "callbackThread": "background", "closeButtonSeconds": 5, "clip": "video/other.ogv"})";
    const AdsSettings s = AdsSettings::Load();
    EXPECT_EQ(s.appId, "a");
    EXPECT_EQ(s.appKey, "k");
    EXPECT_EQ(s.placementId, "p");
    EXPECT_TRUE(s.debugLog);
    EXPECT_EQ(s.initSeconds, 2.0);
    // The lowest value accepted; -2 is refused in the table below.
    EXPECT_EQ(s.initFailures, -1);
    EXPECT_EQ(s.loadSeconds, 0.25);
    EXPECT_EQ(s.fillRate, 0.5);
    EXPECT_EQ(s.seed, 42u);
    EXPECT_EQ(s.playFailures, 3);
    EXPECT_EQ(s.callbackThread, AdsSettings::Thread::Background);
    EXPECT_EQ(s.closeButtonSeconds, 5.0);
    EXPECT_EQ(s.clip, "video/other.ogv");
}

TEST(AdsSettingsTest, BadInputGetsOneErrorNamingTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Names are matched by exact case, so fillrate is unknown, and a repeated field is an error
    // even though JSON parsers commonly keep one of the two.
    const Case cases[] = {
        {R"({"fillRate": 1.5})", "data/ads.json: fillRate: must be a number from 0 to 1"},
        {R"({"fillRate": "all"})", "data/ads.json: fillRate: must be a number from 0 to 1"},
        {R"({"loadSeconds": -1})", "data/ads.json: loadSeconds: must be a number from 0 to 3600"},
        {R"({"initFailures": -2})", "data/ads.json: initFailures: must be a whole number from -1 to"},
        {R"({"playFailures": 1.5})", "data/ads.json: playFailures: must be a whole number"},
        {R"({"seed": -1})", "data/ads.json: seed: must be a whole number from 0 to 4294967295"},
        {R"({"callbackThread": "worker"})", "data/ads.json: callbackThread: must be \"main\" or \"background\""},
        {R"({"appKey": ""})", "data/ads.json: appKey: must be a non-empty text"},
        {R"({"debugLog": 1})", "data/ads.json: debugLog: must be true or false"},
        {R"({"clip": "../secret.ogv"})", "data/ads.json: clip: must be an asset key"},
        {R"({"fillrate": 0.5})", "data/ads.json: fillrate: unknown field"},
        {R"({"seed": 1, "seed": 2})", "data/ads.json: seed: field given more than once"},
        {R"([1, 2])", "data/ads.json: must be a JSON object"},
        {R"({"fillRate": 0.5,})", "data/ads.json: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // rfind from position 0 tests for a prefix, so an entry may leave out the end of a
        // message. The last one checks just the file name and leaves the parser's wording open.
        // The marker for accepted input matches no entry.
        EXPECT_EQ(ErrorOf(c.text).rfind(c.error, 0), 0u) << ErrorOf(c.text);
    }
}

TEST(AdsSettingsTest, AFileThatCannotBeReadIsNamed) {
    testsupport::TempDataFolder data;
    std::filesystem::create_directory(AdsSettings::File()); // a folder where the file should be
    try {
        AdsSettings::Load();
        // FAIL records the failure and returns; it throws nothing, so the handler below cannot
        // swallow it.
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()).rfind(AdsSettings::File().string() + ": cannot be read", 0), 0u) << e.what();
    }
}

} // namespace
