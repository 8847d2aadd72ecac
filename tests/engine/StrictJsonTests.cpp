// The strict JSON reading every asset reader shares: what it refuses and where it says the fault is.
// SPDX-License-Identifier: MIT
#include "engine/StrictJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::StrictJson;

// Compares against the plain parser to show that strictness changes no accepted value.
// 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit integer, and must not be rounded;
// an empty key is legal as well.
TEST(StrictJson, ReadsWhatThePlainParserReads) {
    const char* texts[] = {
        R"({"a": [1, -2, 3.5, "x", true, null, {}, []], "b": {"c": {"d": 18446744073709551615}}})",
        "  [ ]  ", "\"text\"", "0", R"({"冒险": "出发", "": ""})",
    };
    for (const char* text : texts) EXPECT_EQ(StrictJson::Parse(text), nlohmann::json::parse(text)) << text;
}

TEST(StrictJson, RefusesWithTheFieldAndTheReason) {
    // At most 3 levels and 4 entries, small enough for short texts to break. In {"a": [[[1]]]} the
    // object is level 1, a is level 2 and a[0] level 3, so a[0][0] is the one refused.
    const StrictJson::Limits small{3, 4};
    const struct {
        const char* text;
        // The path to the fault, empty for the top level and for syntax errors. An empty key still
        // adds its dot, so a repeated "" inside a is reported as "a.".
        const char* field;
        const char* reason; // the start of the reason
    } cases[] = {
        {R"({"a": 1, "b": 2, "a": 3})", "a", "field given more than once"},
        {R"({"a": [{"x": 1}, {"y": 1, "y": 2}]})", "a[1].y", "field given more than once"},
        {R"({"a": {"": 1, "": 1}})", "a.", "field given more than once"},
        {R"({"a": [0, 1e400]})", "a[1]", "number 1e400 is too large"},
        {R"({"a": {"b": -2e308}})", "a.b", "number -2e308 is too large"},
        {"1e400", "", "number 1e400 is too large"},
        {R"({"a": [[[1]]]})", "a[0][0]", "nested more than 3 levels deep"},
        {"[1, 2, 3, 4, 5]", "", "holds more than 4 entries"},
        {R"({"a": {"p": 1, "q": 2, "r": 3, "s": 4, "t": 5}})", "a", "holds more than 4 entries"},
        {"", "", "malformed JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end of input"},
        {"{\n\"a\": 1,\n}", "", "malformed JSON: parse error at line 3, column 1"},
        {R"({"a": 1} {})", "", "malformed JSON: parse error at line 1, column 10"},
        {"\"\xff\"", "", "malformed JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            StrictJson::Parse(c.text, small);
            ADD_FAILURE() << "accepted";
        } catch (const StrictJson::Error& e) {
            EXPECT_EQ(e.Field(), c.field);
            // rfind with position 0 matches only at the very start, so the table can leave out the
            // parser's own wording at the end.
            EXPECT_EQ(e.Reason().rfind(c.reason, 0), 0u) << "[" << e.Reason() << "]";
            // what() joins the two parts, as in "a[1]: number 1e400 is too large", and drops the
            // colon when there is no field.
            EXPECT_EQ(std::string(e.what()), e.Field().empty() ? e.Reason() : e.Field() + ": " + e.Reason());
        }
    }
}

} // namespace
