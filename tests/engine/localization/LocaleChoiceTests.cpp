// The start-up locale: the command line, else the system's languages, else English.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/localization/LocaleChoice.h"

namespace {

using engine::LocaleChoice;

// Checks which of the offered locales is picked at start-up from the command line and the system's
// languages. A table feeds the successful choices to LocaleChoice::Choose through one
// parameterised test, and the refused command-line value has its own test because it throws.
const std::vector<engine::LocaleInfo> kOffered = {{"en", "English", "A"}, {"zh-Hans", "Chinese", "B"}};

struct ChoiceCase {
    const char* name;
    const char* commandLine;
    // In order of preference. For fr_FR, de, zh_CN, en_US the first two match nothing offered, and
    // zh_CN wins over the later en_US.
    std::vector<std::string> system;
    const char* expected;
};

class LocaleChoiceCases : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LocaleChoiceCases, PicksTheExpectedLocale) {
    EXPECT_EQ(LocaleChoice::Choose(GetParam().commandLine, GetParam().system, kOffered), GetParam().expected);
}

// The language part decides the match: zh_TW gives zh-Hans, and en_GB.UTF-8@euro gives en with
// region, encoding and modifier ignored.
INSTANTIATE_TEST_SUITE_P(
    All, LocaleChoiceCases,
    ::testing::Values(ChoiceCase{"CommandLineWins", "zh-Hans", {"en_US.UTF-8"}, "zh-Hans"},
                      ChoiceCase{"SystemChinese", "", {"zh_CN.UTF-8"}, "zh-Hans"},
                      ChoiceCase{"ChineseOfAnotherRegion", "", {"zh_TW.UTF-8"}, "zh-Hans"},
                      ChoiceCase{"ScriptTag", "", {"zh-hans"}, "zh-Hans"},
                      ChoiceCase{"EnglishRegion", "", {"en_GB.UTF-8@euro"}, "en"},
                      ChoiceCase{"FirstMatchingPreference", "", {"fr_FR", "de", "zh_CN", "en_US"}, "zh-Hans"},
                      ChoiceCase{"CLocaleIsNoLanguage", "", {"C", "POSIX", "C.UTF-8"}, "en"},
                      ChoiceCase{"NothingKnownGivesEnglish", "", {"fr_FR.UTF-8"}, "en"},
                      ChoiceCase{"NothingAtAll", "", {}, "en"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocaleChoice, UnofferedCommandLineLocaleIsOneClearError) {
    try {
        // zh_CN would match, but a wrong command-line value does not fall back to the system's
        // languages.
        LocaleChoice::Choose("fr", {"zh_CN"}, kOffered);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "--locale: 'fr' is not an offered locale (en, zh-Hans)");
    }
}

} // namespace
