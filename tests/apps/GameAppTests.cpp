// The game with --announce: what the browser page would tell a screen reader reaches the log,
// in the player's language, while level 1-1 is played from the keyboard.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "apps/quorbel/GameApp.h"
#include "engine/LogAnnouncementSink.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TempFolder.h"

namespace {

// Menus by presses, the board by the arrow keys and Enter: the cursor starts on the middle
// cell (2, 1), the piece there jumps over (1, 1) onto (0, 1).
constexpr const char* kLevelOneByKeys = R"(wait page MainMenu
wait 1s
press UIRoot/Page/MainMenuView/StartBtn
wait page LevelSelect
wait 1s
press UIRoot/Page/LevelSelectView/ChapterItemParent/LevelContent/Level_1
wait page GamePlay
wait 2s
key Left
key Return
key Left
key Left
key Return
wait 2s
expect popup GameOver
quit
)";

struct Heard {
    std::vector<std::string> labels;
    std::vector<std::string> said;
};

Heard PlayLevelOne(const std::string& locale, bool announce) {
    testsupport::TempFolder folder("announce");
    testsupport::TempDataFolder data;
    const auto script = folder.Path() / "level1.script";
    std::ofstream(script) << kLevelOneByKeys;
    GameOptions options;
    options.headless = true;
    options.noSplash = true;
    options.announce = announce;
    options.locale = locale;
    options.dataDir = data.Path().string();
    options.script = script.string();
    testsupport::CapturedLog log;
    EXPECT_EQ(GameApp(options).Run(), 0) << locale;
    Heard heard;
    for (const auto& line : log.Lines()) {
        const std::string_view text = line.text;
        if (text.starts_with(engine::LogAnnouncementSink::kLabelPrefix))
            heard.labels.emplace_back(text.substr(engine::LogAnnouncementSink::kLabelPrefix.size()));
        else if (text.starts_with(engine::LogAnnouncementSink::kAnnouncePrefix))
            heard.said.emplace_back(text.substr(engine::LogAnnouncementSink::kAnnouncePrefix.size()));
    }
    return heard;
}

// Whether `expected` appears in `heard` in order (other lines may come between: the popups' other
// texts, the coach marks, the focus).
bool InOrder(const std::vector<std::string>& heard, const std::vector<std::string>& expected, std::string& missing) {
    auto at = heard.begin();
    for (const std::string& line : expected) {
        at = std::find(at, heard.end(), line);
        if (at == heard.end()) {
            missing = line;
            return false;
        }
        ++at;
    }
    return true;
}

TEST(GameAppTest, AnnounceWritesWhatAScreenReaderHearsToTheLogInEachLanguage) {
    struct Case {
        const char* locale;
        const char* label;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"en",
         "Quorbel. Arrow keys move over the board, Enter presses a cell, Escape goes back.",
         {"Main menu", "Choose a level", "Level 1-1: 2 pieces", "Leave one piece to win. Tap this piece to pick it up.",
          "3, 2: piece, health 1", "Piece at 3, 2 selected; it can land on 1, 2",
          "1, 2: empty, the selected piece can land here", "Piece at 3, 2 jumps over 2, 2 to 1, 2; 1 piece left",
          "Won! Only one piece is left.", "Well done", "Next"}},
        {"zh-Hans",
         "Quorbel。方向键在棋盘上移动，回车键按下格子，Esc 键返回。",
         {"主菜单", "选择关卡", "第1-1关：2枚棋子", "只留下一枚棋子就能过关。点这枚棋子把它拿起来。",
          "第3列第2行：棋子，生命1", "选中第3列第2行的棋子，可以跳到第1列第2行",
          "第1列第2行：空格，选中的棋子可以落在这里", "第3列第2行的棋子跳过第2列第2行，落到第1列第2行；还剩1枚棋子",
          "过关！只剩一枚棋子。", "干得漂亮", "下一关"}},
    };
    for (const Case& c : cases) {
        const Heard heard = PlayLevelOne(c.locale, true);
        EXPECT_EQ(heard.labels, std::vector<std::string>{c.label});
        std::string missing;
        EXPECT_TRUE(InOrder(heard.said, c.said, missing))
            << c.locale << ": \"" << missing << "\" not heard in its place; heard:\n  "
            << ::testing::PrintToString(heard.said);
        // Each thing happened once and is said once.
        for (const std::string& line : c.said)
            EXPECT_EQ(std::count(heard.said.begin(), heard.said.end(), line), 1) << c.locale << ": " << line;
    }
    // Without the flag a desktop run says nothing anywhere.
    const Heard quiet = PlayLevelOne("en", false);
    EXPECT_TRUE(quiet.labels.empty());
    EXPECT_TRUE(quiet.said.empty());
}

} // namespace
