// The settings file: a chosen language, the no-win switch, reduced motion and the text size
// survive a restart, each kept when another changes, reduced motion follows the system only until
// the player chooses, a newer version's fields are ignored with a warning, and a broken file is
// reported once, kept aside under a new name and leaves the system's language and the defaults
// in place.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/render/Screen.h"
#include "media/LanguageMemory.h"
#include "media/LanguageSetting.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempFolder.h"

namespace {

class LanguageSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataFolder::SetOverride(folder.Path());
        engine::Localization::ResetForTests();
        engine::Localization::Initialize("en");
        LanguageSetting::ResetForTests();
    }
    void TearDown() override {
        LanguageSetting::ResetForTests();
        engine::Localization::ResetForTests();
        engine::DataFolder::ClearOverride();
    }
    void Write(const std::string& text) {
        std::ofstream out(LanguageSetting::FilePath(), std::ios::binary);
        out << text;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    testsupport::TempFolder folder{"quorbel_lang"};
};

TEST_F(LanguageSettingTest, AChangeOfLanguageIsWrittenAndTheNextRunStartsInIt) {
    {
        engine::Engine eng;
        engine::GameObject::Create("Audio")->AddComponent<LanguageMemory>();
        eng.Step();
        engine::Localization::SetSelectedLocale("zh-Hans");
        ASSERT_TRUE(eng.RunUntil([] { return std::filesystem::exists(LanguageSetting::FilePath()); }, 120));
        eng.RunFrames(5);
    }
    EXPECT_EQ(Read(LanguageSetting::FilePath()), "{\"locale\":\"zh-Hans\"}\n");

    // The next run: without --locale the saved one is selected; --locale wins over it.
    engine::Localization::ResetForTests();
    engine::Localization::Initialize("");
    LanguageSetting::ApplySaved("");
    EXPECT_EQ(engine::Localization::SelectedLocale().code, "zh-Hans");
    engine::Localization::ResetForTests();
    engine::Localization::Initialize("en");
    LanguageSetting::ApplySaved("en");
    EXPECT_EQ(engine::Localization::SelectedLocale().code, "en");
}

TEST_F(LanguageSettingTest, NoFileMeansNoSavedLanguageAndNoComplaint) {
    testsupport::CapturedLog log;
    EXPECT_EQ(LanguageSetting::Load(LanguageSetting::FilePath(), engine::Localization::Locales()), "");
    EXPECT_EQ(LanguageSetting::LoadValues(LanguageSetting::FilePath(), engine::Localization::Locales()),
              LanguageSetting::Values{});
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LanguageSettingTest, TheNoWinSwitchSurvivesARestartAndKeepsTheLanguageBesideIt) {
    Write("{\"locale\": \"zh-Hans\"}");
    LanguageSetting::ApplySaved("");
    ASSERT_TRUE(LanguageSetting::Current().noWinCue); // a missing field means on
    {
        engine::Engine eng;
        LanguageSetting::SaveNoWinCue(LanguageSetting::FilePath(), false);
        ASSERT_TRUE(eng.RunUntil([this] { return Read(LanguageSetting::FilePath()).find("noWinCue") != std::string::npos; }, 120));
        eng.RunFrames(5);
    }
    EXPECT_EQ(Read(LanguageSetting::FilePath()), "{\"locale\":\"zh-Hans\",\"noWinCue\":false}\n");

    // The next run reads both back; a change of language then keeps the switch off.
    LanguageSetting::ResetForTests();
    engine::Localization::ResetForTests();
    engine::Localization::Initialize("");
    LanguageSetting::ApplySaved("");
    EXPECT_EQ(engine::Localization::SelectedLocale().code, "zh-Hans");
    EXPECT_FALSE(LanguageSetting::Current().noWinCue);
    {
        engine::Engine eng;
        LanguageSetting::Save(LanguageSetting::FilePath(), "en");
        ASSERT_TRUE(eng.RunUntil([this] { return Read(LanguageSetting::FilePath()).find("\"en\"") != std::string::npos; }, 120));
        eng.RunFrames(5);
    }
    EXPECT_EQ(Read(LanguageSetting::FilePath()), "{\"locale\":\"en\",\"noWinCue\":false}\n");
}

TEST_F(LanguageSettingTest, AnyFieldMayBeLeftOut) {
    const struct {
        std::string text;
        LanguageSetting::Values values;
    } cases[] = {
        {"{}", {}},
        {"{\"noWinCue\": false}", {"", false, std::nullopt, 100}},
        {"{\"noWinCue\": true, \"locale\": \"en\"}", {"en", true, std::nullopt, 100}},
        {"{\"reducedMotion\": false, \"textSize\": 150}", {"", true, false, 150}},
        {"{\"textSize\": 125, \"reducedMotion\": true}", {"", true, true, 125}},
    };
    for (const auto& c : cases) {
        Write(c.text);
        testsupport::CapturedLog log;
        EXPECT_EQ(LanguageSetting::LoadValues(LanguageSetting::FilePath(), engine::Localization::Locales()), c.values)
            << c.text;
        EXPECT_TRUE(log.Lines().empty()) << c.text;
    }
    // Written back, a field at its default is left out.
    EXPECT_EQ(LanguageSetting::Text({}), "{}\n");
    EXPECT_EQ(LanguageSetting::Text({"", false, std::nullopt, 100}), "{\"noWinCue\":false}\n");
    // A reduced motion turned off by the player is a choice too, kept against the system's wish.
    EXPECT_EQ(LanguageSetting::Text({"", true, false, 125}), "{\"reducedMotion\":false,\"textSize\":125}\n");
}

TEST_F(LanguageSettingTest, ReducedMotionAndTextSizeSurviveARestartAndTheSystemOnlySetsTheDefault) {
    engine::Screen::SetPrefersReducedMotion(true);
    LanguageSetting::ApplySaved("");
    EXPECT_TRUE(LanguageSetting::ReducedMotion()); // nothing chosen: the system's wish
    EXPECT_EQ(LanguageSetting::TextScale(), 1.0f);
    {
        engine::Engine eng;
        LanguageSetting::SaveReducedMotion(LanguageSetting::FilePath(), false);
        LanguageSetting::SaveTextSize(LanguageSetting::FilePath(), 150);
        // Both writes go to the background pool: frames alone can outrun them.
        ASSERT_TRUE(eng.RunUntil(
            [this] {
                if (Read(LanguageSetting::FilePath()) == "{\"reducedMotion\":false,\"textSize\":150}\n") return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            5000));
        eng.RunFrames(5);
    }
    EXPECT_THROW(LanguageSetting::SaveTextSize(LanguageSetting::FilePath(), 175), std::invalid_argument);

    // The next run: the player's "off" holds though the system still asks for less motion.
    LanguageSetting::ResetForTests();
    const std::uint64_t before = LanguageSetting::Revision();
    LanguageSetting::ApplySaved("");
    EXPECT_NE(LanguageSetting::Revision(), before);
    EXPECT_FALSE(LanguageSetting::ReducedMotion());
    EXPECT_EQ(LanguageSetting::TextScale(), 1.5f);
    engine::Screen::Reset();
}

TEST_F(LanguageSettingTest, UnknownFieldsAreIgnoredWithOneWarningAndTheKnownOnesKept) {
    const std::string text = "{\"theme\": \"dark\", \"locale\": \"zh-Hans\", \"volume\": [3], \"noWinCue\": false}";
    Write(text);
    testsupport::CapturedLog log;
    EXPECT_EQ(LanguageSetting::LoadValues(LanguageSetting::FilePath(), engine::Localization::Locales()),
              (LanguageSetting::Values{"zh-Hans", false, std::nullopt, 100}));
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[0].level, engine::PlatformLog::Level::Warning);
    EXPECT_NE(line.find(LanguageSetting::FilePath().string()), std::string::npos) << line;
    EXPECT_NE(line.find("\"theme\", \"volume\""), std::string::npos) << line;
    // The file stays where it is, untouched.
    EXPECT_EQ(Read(LanguageSetting::FilePath()), text);
    EXPECT_FALSE(std::filesystem::exists(LanguageSetting::FilePath().string() + ".broken-1"));
}

struct BrokenCase {
    const char* name;
    std::string text;
    const char* reason;
};

class LanguageSettingBroken : public LanguageSettingTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(LanguageSettingBroken, IsReportedOnceAndKeptAsideWithItsBytes) {
    Write(GetParam().text);
    // A file of that name already aside is never replaced.
    const std::filesystem::path first = LanguageSetting::FilePath().string() + ".broken-1";
    { std::ofstream(first) << "older"; }
    testsupport::CapturedLog log;
    EXPECT_EQ(LanguageSetting::Load(LanguageSetting::FilePath(), engine::Localization::Locales()), "");
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0].text;
    EXPECT_NE(line.find(LanguageSetting::FilePath().string()), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
    const std::filesystem::path aside = LanguageSetting::FilePath().string() + ".broken-2";
    EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
    EXPECT_FALSE(std::filesystem::exists(LanguageSetting::FilePath()));
    EXPECT_EQ(Read(aside), GetParam().text);
    EXPECT_EQ(Read(first), "older");
    // The run goes on in the language it had.
    LanguageSetting::ApplySaved("");
    EXPECT_EQ(engine::Localization::SelectedLocale().code, "en");
}

INSTANTIATE_TEST_SUITE_P(
    Files, LanguageSettingBroken,
    ::testing::Values(BrokenCase{"NotJson", "{\"locale\": ", "not JSON"},
                      // Found by fuzzing: a number too large for a double is not a syntax error
                      // to the JSON library, and escaped the reader's own error.
                      BrokenCase{"NumberOverflow", "{\"locale\": 777777e7777}", "not JSON"},
                      BrokenCase{"NotAnObject", "[\"en\"]", "expected an object"},
                      // An unknown field beside it does not hide a bad value of a known one.
                      BrokenCase{"BadValueBesideAnUnknownField", "{\"volume\": 3, \"locale\": 7}", "must be a string"},
                      BrokenCase{"CueNotABool", "{\"noWinCue\": \"off\"}", "\"noWinCue\" must be true or false"},
                      BrokenCase{"NotAString", "{\"locale\": 7}", "must be a string"},
                      BrokenCase{"MotionNotABool", "{\"reducedMotion\": 1}", "\"reducedMotion\" must be true or false"},
                      BrokenCase{"TextSizeNotOffered", "{\"textSize\": 200}", "must be 100, 125 or 150, not 200"},
                      BrokenCase{"TextSizeNotWhole", "{\"textSize\": 125.0}", "must be 100, 125 or 150"},
                      BrokenCase{"NotOffered", "{\"locale\": \"fr\"}", "\"fr\" is not offered"},
                      BrokenCase{"TooLarge", std::string(LanguageSetting::kMaxFileBytes + 1, ' '), "more than"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
