/*
 * Checks the exact text and level of each log line and which categories are written at all. The
 * tests call LogManager or its macros and read the result back through a CapturedLog made at the
 * start of the test. The table of expected categories is compared with the manager's own
 * configuration, and the later tests rely on two facts from it: Temp is written and Audio is
 * filtered out. A probe that counts its conversions to text shows whether a message was formatted.
 * The macro test has two sets of expectations, chosen by the same build switch as the macros.
 */
#include "core/LogManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "tests/support/CapturedLog.h"

namespace Tovrin::Core::Tests {

using testsupport::CapturedLog;
namespace {

using Level = engine::PlatformLog::Level;

// One expected row of the configuration. "written" is the opposite of the table's IsFilter, where
// true means that the category is dropped.
struct Category {
    LogCustomEnum type;
    const char* tag;
    bool written;
    const char* prefix;
};

// Only Temp and Adv are written. The tag need not match the enumerator: Temp shows as "Test", and
// the expected lines below depend on that.
const Category kCategories[] = {
    {LogCustomEnum::Normal, "Normal", false, "<color=#FFFFFF>[Normal]</color>"},
    {LogCustomEnum::Tovrin, "Tovrin", false, "<color=#00FF00>[Tovrin]</color>"},
    {LogCustomEnum::TovrinEditor, "TovrinEditor", false, "<color=#FFEB04>[TovrinEditor]</color>"},
    {LogCustomEnum::Diagnost, "Diagnost", false, "<color=#FFA500>[Diagnost]</color>"},
    {LogCustomEnum::Temp, "Test", true, "<color=#B0E0E6>[Test]</color>"},
    {LogCustomEnum::LevelEditor, "LevelEditor", false, "<color=#00FF00>[LevelEditor]</color>"},
    {LogCustomEnum::LevelRunTest, "LevelRunTest", false, "<color=#E9967A>[LevelRunTest]</color>"},
    {LogCustomEnum::UI, "UI", false, "<color=#DA70D6>[UI]</color>"},
    {LogCustomEnum::Audio, "Audio", false, "<color=#DA7064>[Audio]</color>"},
    {LogCustomEnum::Localization, "Localization", false, "<color=#DA70C8>[Localization]</color>"},
    {LogCustomEnum::Command, "Command", false, "<color=#FFFF0A>[Command]</color>"},
    {LogCustomEnum::Adv, "Adv", true, "<color=#00FF00>[Adv]</color>"},
};

// Counts how often it is turned into text.
struct Probe {
    // Points to a counter in the test, because each Probe is a temporary that is gone by the time
    // the count is read.
    int* conversions;
};
// Lives in the same namespace as Probe so that argument-dependent lookup finds it from inside the
// logging templates.
std::ostream& operator<<(std::ostream& os, const Probe& probe) {
    ++*probe.conversions;
    return os << "probe";
}

} // namespace

TEST(LogManager, TableHoldsExactlyTheTwelveCategories) {
    const auto& table = LogManager::LogCusomtConfigDict();
    // Equal sizes, together with a lookup of each distinct row below, rule out extra categories as
    // well as absent ones.
    ASSERT_EQ(table.size(), std::size(kCategories));
    for (const Category& c : kCategories) {
        SCOPED_TRACE(c.tag);
        const LogCustomData& data = table.at(c.type);
        EXPECT_EQ(data.Type, c.type);
        EXPECT_EQ(data.Tag, c.tag);
        EXPECT_EQ(data.IsFilter, !c.written);
        EXPECT_EQ(data.Color.a, 1.0f);
        EXPECT_EQ(data.ToString(), c.prefix);
    }
}

// Red 1.5 is clamped to 1 and gives FF, green -0.2 is clamped to 0 and gives 00, and blue 0.5 *
// 255 = 127.5 rounds up to 128, which is 80 in hex.
TEST(LogCustomData, ToStringRoundsAndClampsChannels) {
    EXPECT_EQ(LogCustomData(false, LogCustomEnum::Temp, "T", engine::Color(1.5f, -0.2f, 0.5f, 1.0f)).ToString(),
              "<color=#FF0080>[T]</color>");
}

TEST(LogManager, TempLineCarriesTheTestTagInItsColour) {
    CapturedLog log;
    LogManager::Log(LogCustomEnum::Temp, "hello");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Level::Info);
    EXPECT_EQ(log.Lines()[0].text, "<color=#B0E0E6>[Test]</color>:  hello");
}

// Warnings and errors differ from plain lines only in the separator, "  -" in place of ":  ". Both
// are written at Info level, so a reader of the log cannot tell them apart by level.
TEST(LogManager, WarningAndErrorUseTheHyphenFormAtInformationLevel) {
    CapturedLog log;
    LogManager::LogWarning(LogCustomEnum::Temp, 42);
    LogManager::LogError(LogCustomEnum::Adv, std::string("no fill"));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, Level::Info);
    EXPECT_EQ(log.Lines()[0].text, "<color=#B0E0E6>[Test]</color>  -42");
    EXPECT_EQ(log.Lines()[1].level, Level::Info);
    EXPECT_EQ(log.Lines()[1].text, "<color=#00FF00>[Adv]</color>  -no fill");
}

TEST(LogManager, AbsentMessageGivesEmptyText) {
    CapturedLog log;
    // A typed null pointer takes a different route through overload resolution than the bare
    // nullptr below; both have to end up as an empty message with the prefix and separator kept.
    const char* none = nullptr;
    LogManager::Log(LogCustomEnum::Temp, nullptr);
    LogManager::LogWarning(LogCustomEnum::Temp, none);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "<color=#B0E0E6>[Test]</color>:  ");
    EXPECT_EQ(log.Lines()[1].text, "<color=#B0E0E6>[Test]</color>  -");
}

// The filter has to be consulted before the message becomes text, so that a silenced category
// costs no formatting.
TEST(LogManager, FilteredCategoryWritesNothingAndFormatsNothing) {
    CapturedLog log;
    int conversions = 0;
    LogManager::Log(LogCustomEnum::Audio, Probe{&conversions});
    LogManager::LogWarning(LogCustomEnum::Audio, Probe{&conversions});
    LogManager::LogError(LogCustomEnum::Audio, Probe{&conversions});
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(conversions, 0);

    // The counterpart with a written category: it proves that the probe does count, and that the
    // message is converted just once.
    LogManager::Log(LogCustomEnum::Temp, Probe{&conversions});
    EXPECT_EQ(conversions, 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "<color=#B0E0E6>[Test]</color>:  probe");
}

TEST(LogManager, CategoryOutsideTheTableIsAnError) {
    // 99 matches no row, and an unknown category is reported by an exception and not silently
    // treated as filtered.
    EXPECT_THROW(LogManager::Log(static_cast<LogCustomEnum>(99), "x"), std::out_of_range);
}

TEST(LogManager, MacrosFollowTheBuildSwitch) {
    CapturedLog log;
    int evaluations = 0;
    const auto message = [&evaluations] {
        ++evaluations;
        return std::string("counted");
    };
    TOVRIN_LOG(LogCustomEnum::Temp, message());
    TOVRIN_LOG_WARNING(LogCustomEnum::Temp, message());
    TOVRIN_LOG_ERROR(LogCustomEnum::Temp, message());
#if defined(QUORBEL_DEV_LOGGING)
    // One evaluation for each macro: an argument expanded twice inside a macro would push the
    // count above 3.
    EXPECT_EQ(evaluations, 3);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "<color=#B0E0E6>[Test]</color>:  counted");
    EXPECT_EQ(log.Lines()[1].text, "<color=#B0E0E6>[Test]</color>  -counted");
    EXPECT_EQ(log.Lines()[2].text, "<color=#B0E0E6>[Test]</color>  -counted");
#else
    EXPECT_EQ(evaluations, 0);
    EXPECT_TRUE(log.Lines().empty());
#endif
}

} // namespace Tovrin::Core::Tests
