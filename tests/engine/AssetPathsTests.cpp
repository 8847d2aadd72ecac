// Asset keys stay inside the assets folder, and programs find that folder wherever they run.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/AssetPaths.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/TempFolder.h"

using engine::AssetPaths;

// Checks two jobs of AssetPaths: turning a key into a path under the root, and finding the folder
// to use as that root. A key is refused for its text or for where its links lead, with the same
// exception type for both. Find tries candidate folders in a fixed order, takes the first that
// holds the marker file and records the ones tried, which is what Failure reports. The root is
// shared static state, so tests that change it put the old one back.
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
    // The random suffix keeps runs at the same time out of each other's folders.
    const fs::path base = fs::temp_directory_path() / ("quorbel_asset_links_" + std::to_string(std::random_device{}()));
    const fs::path root = base / "assets";
    fs::create_directories(root / "boards");
    fs::create_directories(base / "outside");
    std::ofstream(base / "outside" / "secret.json") << "{}";
    std::ofstream(root / "boards" / "real.json") << "{}";
    fs::create_directory_symlink(base / "outside", root / "out");
    // A link to a single file leads out just as a linked folder does, though the key
    // boards/secret.json looks plain.
    fs::create_symlink(base / "outside" / "secret.json", root / "boards" / "secret.json");
    fs::create_directory_symlink(root / "boards", root / "alias");
    fs::create_symlink("../boards/real.json", root / "alias2.json");
    const fs::path previous = AssetPaths::Root();
    AssetPaths::SetRoot(root);
    // boards/none.json does not exist and still resolves, so Resolve is no test of existence.
    // out/none.json is missing too, but is refused because the linked folder on its way already
    // leads outside.
    const struct {
        const char* key;
        bool inside;
    } cases[] = {
        {"boards/real.json", true}, {"alias/real.json", true},     {"alias2.json", true}, {"boards/none.json", true},
        {"out/secret.json", false}, {"out/none.json", false},      {"out", false},        {"boards/secret.json", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        if (c.inside) {
            // The answer keeps the key as written: alias/real.json gives root / alias/real.json,
            // not the linked boards/real.json.
            EXPECT_EQ(AssetPaths::Resolve(c.key), root / c.key);
        } else {
            try {
                AssetPaths::Resolve(c.key);
                ADD_FAILURE() << "resolved";
            } catch (const std::invalid_argument& e) {
                // A key refused for its text throws the same type, so the message is what proves
                // the link check did it.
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

// Where a program finds its assets folder: each case lays out folders under a fresh temporary
// folder and names the program's folder and $QUORBEL_ASSETS within it.
TEST(AssetPaths, TheAssetsFolderIsFoundByItsMarker) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::vector<const char*> assetFolders; // each gets the marker file
        std::vector<const char*> plainFolders; // folders named assets without the marker
        const char* environment;               // relative to the temporary folder; "" unset
        const char* program;
        const char* found; // "" when none is found
        std::vector<const char*> tried;
    };
    // Without the environment variable the order is share/quorbel/assets beside the program's
    // folder, assets inside it, then assets in each parent going up. From usr/bin the first try is
    // usr/share/quorbel/assets, so usr/assets is not reached. From src/build/dev/apps/quorbel the
    // sixth try succeeds; src/build/dev/assets comes fourth and is passed over, having no marker.
    const Case cases[] = {
        {"the environment variable first",
         {"custom", "usr/share/quorbel/assets"},
         {},
         "custom",
         "usr/bin",
         "custom",
         {"custom"}},
        {"an environment variable naming no assets folder is reported, not passed over",
         {"usr/share/quorbel/assets"},
         {"custom"},
         "custom",
         "usr/bin",
         "",
         {"custom"}},
        {"installed: ../share/quorbel/assets beside bin/",
         {"usr/share/quorbel/assets", "usr/assets"},
         {},
         "",
         "usr/bin",
         "usr/share/quorbel/assets",
         {"usr/share/quorbel/assets"}},
        {"a copied program with assets/ beside it",
         {"game/assets"},
         {},
         "",
         "game",
         "game/assets",
         {"share/quorbel/assets", "game/assets"}},
        {"a build tree inside the source tree walks up to the source tree's assets",
         {"src/assets"},
         {"src/build/dev/assets"},
         "",
         "src/build/dev/apps/quorbel",
         "src/assets",
         {"src/build/dev/apps/share/quorbel/assets", "src/build/dev/apps/quorbel/assets", "src/build/dev/apps/assets",
          "src/build/dev/assets", "src/build/assets", "src/assets"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Testing::TempFolder temp;
        // The results are compared as whole paths, so the base is given with its own links
        // resolved.
        const fs::path base = fs::canonical(temp.Path());
        for (const char* folder : c.assetFolders) {
            fs::create_directories(base / folder);
            std::ofstream(base / folder / std::string(AssetPaths::kMarker)) << "marker\n";
        }
        for (const char* folder : c.plainFolders) fs::create_directories(base / folder);
        fs::create_directories(base / c.program);
        const std::string environment = *c.environment ? (base / c.environment).string() : "";
        // The empty last part adds a trailing slash. The parent_path of such a path is the folder
        // itself, not its parent, so Find must allow for it to reach usr/share from usr/bin/.
        const AssetPaths::Search search = AssetPaths::Find(environment, base / c.program / "");
        EXPECT_EQ(search.found, *c.found ? base / c.found : fs::path());
        // Asserted, not expected, as the loop below indexes tried by the expected count.
        ASSERT_GE(search.tried.size(), c.tried.size());
        for (std::size_t i = 0; i < c.tried.size(); ++i) EXPECT_EQ(search.tried[i], base / c.tried[i]) << i;
        if (*c.found) {
            // The search stops at the folder it finds, so nothing may follow it in the list.
            EXPECT_EQ(search.tried.size(), c.tried.size());
        } else {
            // The environment case is the only one in the table with nothing found, which is why
            // the message can name custom.
            EXPECT_TRUE(search.fromEnvironment);
            EXPECT_EQ(search.Failure(), "QUORBEL_ASSETS names " + (base / "custom").string() +
                                            ", which is not an assets folder (it has no .quorbel-assets file)");
        }
    }
}

// With none found the one line names every folder tried, up to the file system's root.
TEST(AssetPaths, NoAssetsFolderNamesEveryFolderTried) {
    namespace fs = std::filesystem;
    engine::Testing::TempFolder temp;
    const fs::path base = fs::canonical(temp.Path());
    fs::create_directories(base / "opt/bin");
    fs::create_directories(base / "opt/assets"); // a folder named assets but not ours
    const AssetPaths::Search search = AssetPaths::Find("", base / "opt/bin");
    EXPECT_TRUE(search.found.empty());
    ASSERT_GE(search.tried.size(), 4u);
    EXPECT_EQ(search.tried[0], base / "opt/share/quorbel/assets");
    EXPECT_EQ(search.tried[1], base / "opt/bin/assets");
    EXPECT_EQ(search.tried[2], base / "opt/assets");
    // How many parents lie between depends on where the temporary folder is, so only the first
    // three tries and the last are fixed.
    EXPECT_EQ(search.tried.back(), fs::path("/assets"));
    const std::string line = search.Failure();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const std::string start = "no assets folder (one holding .quorbel-assets) found; tried " +
                              (base / "opt/share/quorbel/assets").string() + ", " + (base / "opt/bin/assets").string();
    EXPECT_TRUE(line.starts_with(start)) << line;
    EXPECT_NE(line.find(", /assets (set QUORBEL_ASSETS to the assets folder)"), std::string::npos) << line;

    // This test program's own build tree finds the source tree's assets.
    const fs::path previous = AssetPaths::Root();
    // FindAndUse also makes the folder it finds the root, so the old root is saved above and put
    // back after.
    EXPECT_FALSE(AssetPaths::FindAndUse().found.empty());
    EXPECT_EQ(AssetPaths::Root(), fs::canonical(QUORBEL_SOURCE_ASSET_DIR));
    AssetPaths::SetRoot(previous);
}
