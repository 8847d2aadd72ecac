// String-table files from outside: read by the same strict JSON rules as the other asset files.
// SPDX-License-Identifier: MIT
#include "engine/localization/StringTable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Parses string tables from literal JSON and checks both the entries found and the errors raised.
// The first test looks entries up through Find, which gives a pointer to the text or null, so an
// entry with an empty text still counts among the three. The second runs a list of bad texts
// through the same Parse call and compares the start of each message.
TEST(StringTableFile, EntriesAreReadByName) {
    const engine::StringTable table =
        engine::StringTable::Parse(R"({"hello": "Hallo", "dotted.name": "", "冒险": "出发"})", "LevelWords", "de", "t.json");
    EXPECT_EQ(table.Size(), 3u);
    ASSERT_NE(table.Find("hello"), nullptr);
    EXPECT_EQ(*table.Find("hello"), "Hallo");
    EXPECT_EQ(*table.Find("冒险"), "出发");
    EXPECT_EQ(table.Find("missing"), nullptr);
}

TEST(StringTableFile, BadTablesAreOneErrorNamingTheFileTheEntryAndTheReason) {
    const struct {
        const char* text;
        const char* message; // the whole message starts with this
    } cases[] = {
        {R"({"a": "x", "a": "y"})", "t.json: a: field given more than once"},
        {R"({"a": 1e400})", "t.json: a: number 1e400 is too large"},
        {"1e400", "t.json: number 1e400 is too large"},
        {R"({"a": 5})", "t.json: a: must be a text"},
        {R"(["a"])", "t.json: a string table must be a JSON object"},
        {R"({"a": "x",})", "t.json: malformed JSON"},
    };
    // Each bad text is tried even after another has failed. The handler for invalid_argument has
    // to stand before the one for std::exception, its base class, which would otherwise catch
    // everything.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            engine::StringTable::Parse(c.text, "LevelWords", "en", "t.json");
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "escaped as another error: " << e.what();
        }
    }
}

} // namespace
