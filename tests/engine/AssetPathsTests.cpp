// Asset keys stay inside the assets folder.
#include <gtest/gtest.h>

#include "engine/AssetPaths.h"

using engine::AssetPaths;

TEST(AssetPaths, KeysThatCouldLeaveTheFolderAreRefused) {
    struct Case {
        const char* key;
        bool valid;
    } cases[] = {
        {"boards/c1/level01.json", true}, {"a.json", true},       {"", false},       {"/etc/passwd", false},
        {"../secret", false},             {"boards/../../x", false}, {"a//b", false}, {"a/./b", false},
        {"a\\b", false},                  {"C:/x", false},         {"boards/", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AssetPaths::IsValidKey(c.key), c.valid) << c.key;
        if (!c.valid) {
            EXPECT_THROW(AssetPaths::Resolve(c.key), std::invalid_argument) << c.key;
        }
    }
    EXPECT_EQ(AssetPaths::Resolve("a/b.json"), AssetPaths::Root() / "a" / "b.json");
}
