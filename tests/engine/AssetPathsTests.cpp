// Asset keys stay inside the assets folder.
#include <gtest/gtest.h>

#include "engine/AssetPaths.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

using engine::AssetPaths;

// Checks that a key is refused both for its spelling and for where it leads on disk. The first
// test runs a table of keys through IsValidKey and expects Resolve to throw for those marked
// invalid. The second builds a real folder with links in it, points AssetPaths at that folder
// through SetRoot, and checks what Resolve returns or throws. The root is shared by the whole
// process, so the second test has to restore it when done.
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

// Keys are also checked where they lead: a symbolic link inside the folder must not reach out.
TEST(AssetPaths, LinksThatLeadOutsideTheFolderAreRefused) {
    namespace fs = std::filesystem;
    // The random number keeps two runs at the same time from sharing, and deleting, one folder.
    const fs::path base = fs::temp_directory_path() / ("quorbel_asset_links_" + std::to_string(std::random_device{}()));
    const fs::path root = base / "assets";
    fs::create_directories(root / "boards");
    fs::create_directories(base / "outside");
    std::ofstream(base / "outside" / "secret.json") << "{}";
    std::ofstream(root / "boards" / "real.json") << "{}";
    fs::create_directory_symlink(base / "outside", root / "out");
    fs::create_symlink(base / "outside" / "secret.json", root / "boards" / "secret.json");
    fs::create_directory_symlink(root / "boards", root / "alias");
    fs::create_symlink("../boards/real.json", root / "alias2.json");
    const fs::path previous = AssetPaths::Root();
    AssetPaths::SetRoot(root);
    const struct {
        const char* key;
        bool inside;
    } cases[] = {
        {"boards/real.json", true}, {"alias/real.json", true},     {"alias2.json", true}, {"boards/none.json", true},
        {"out/secret.json", false}, {"out/none.json", false},      {"out", false},        {"boards/secret.json", false},
    };
    // A missing file is no reason for refusal: boards/none.json resolves, while out/none.json is
    // refused because its folder is a link to outside.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        if (c.inside) {
            // The link is followed only for the check. The result keeps the key as written, so
            // alias/real.json gives root/alias/real.json, not root/boards/real.json.
            EXPECT_EQ(AssetPaths::Resolve(c.key), root / c.key);
        } else {
            try {
                AssetPaths::Resolve(c.key);
                ADD_FAILURE() << "resolved";
            } catch (const std::invalid_argument& e) {
                // A badly spelled key throws the same type, so only the text shows that the link
                // was the reason.
                EXPECT_NE(std::string(e.what()).find("leads outside the assets folder"), std::string::npos) << e.what();
            }
        }
    }
    // The folder itself may be reached through a link.
    fs::create_directory_symlink(root, base / "assets-link");
    AssetPaths::SetRoot(base / "assets-link");
    EXPECT_EQ(AssetPaths::Resolve("alias/real.json"), base / "assets-link" / "alias/real.json");
    EXPECT_THROW(AssetPaths::Resolve("out/secret.json"), std::invalid_argument);
    AssetPaths::SetRoot(previous);
    fs::remove_all(base);
}
