// The announcer: its sentences from the texts, screens said as they come into view, the canvas
// label following the language, the cursor cell and the dead-end line.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "flow/Announcer.h"
#include "tests/support/LevelRunFixture.h"

namespace {

class RecordingSink : public engine::IAnnouncementSink {
public:
    void Announce(const std::string& text) override { said.push_back(text); }
    void Label(const std::string& text) override { labels.push_back(text); }
    std::vector<std::string> said;
    std::vector<std::string> labels;
};

class AnnouncerTest : public LevelRunFixture {
protected:
    void SetUp() override {
        LevelRunFixture::SetUp();
        announcer = engine::GameObject::Create("Announcer")->AddComponent<Announcer>();
        announcer->Sink = sink;
        announcer->Text = [this](const std::string& key) {
            const auto it = texts.find(key);
            return it == texts.end() ? std::string() : it->second;
        };
    }

    std::vector<std::string> Said() {
        std::vector<std::string> out;
        out.swap(sink->said);
        return out;
    }

    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    Announcer* announcer = nullptr;
    // What the watched lines and the cursor read; members, as the announcer reads them until
    // the fixture's last frame.
    std::string line;
    std::optional<NodePosition> cursor;
    // A table whose patterns show what was filled in where.
    std::map<std::string, std::string> texts{
        {Announcer::kCellKey, "({0} {1})"},
        {Announcer::kOrKey, " or "},
        {Announcer::kPiecesKey, "{0} pieces"},
        {Announcer::kPieceKey, "one piece"},
        {Announcer::kPiecesLeftKey, "{0} left"},
        {Announcer::kPieceLeftKey, "one left"},
        {Announcer::kLevelKey, "level {0}: {1}"},
        {Announcer::kSelectedKey, "{0} selected, lands {1}"},
        {Announcer::kStuckKey, "{0} selected, stuck"},
        {Announcer::kDroppedKey, "{0} dropped"},
        {Announcer::kJumpKey, "{0} over {1} to {2}; {3}"},
        {Announcer::kJumpKeptKey, "{0} over {1} to {2}; {1} keeps {4}; {3}"},
        {Announcer::kJumpObstacleKey, "{0} over stone {1} to {2}; {3}"},
        {Announcer::kTakenBackKey, "{0} to {1} back; {2}"},
        {Announcer::kRestartedKey, "again; {0}"},
        {Announcer::kWinKey, "won"},
        {Announcer::kFocusKey, "{0} is {1}"},
        {Announcer::kButtonKey, "button"},
        {Announcer::kChoiceKey, "{0}/{1}"},
        {Announcer::kChosenKey, "chosen"},
        {Announcer::kNotChosenKey, "not chosen"},
        {Announcer::kOnKey, "on"},
        {Announcer::kOffKey, "off"},
        {Announcer::kBoardKey, "board"},
        {Announcer::kCursorPieceKey, "{0} piece {1}"},
        {Announcer::kCursorSelectedKey, "{0} selected piece {1}"},
        {Announcer::kCursorLandingKey, "{0} landing"},
        {Announcer::kCursorEmptyKey, "{0} empty"},
        {Announcer::kCursorObstacleKey, "{0} stone"},
    };
};

LevelRunMove Move(LevelRunMove::Kind what, NodePosition piece, std::uint32_t remaining) {
    LevelRunMove move;
    move.What = what;
    move.Piece = piece;
    move.Remaining = remaining;
    return move;
}

TEST_F(AnnouncerTest, MovesBecomeSentencesWithCellsCountedFromOneAndTheRightCount) {
    using Kind = LevelRunMove::Kind;
    struct Case {
        LevelRunMove move;
        const char* sentence;
    };
    LevelRunMove selected = Move(Kind::Selected, {1, 0}, 3);
    selected.Landings = {{3, 0}, {1, 2}};
    LevelRunMove jump = Move(Kind::Jumped, {0, 0}, 6);
    jump.Over = {1, 0};
    jump.To = {2, 0};
    LevelRunMove kept = jump;
    kept.OverHealth = 2;
    LevelRunMove stone = jump;
    stone.OverObstacle = true;
    LevelRunMove last = jump;
    last.Remaining = 1;
    LevelRunMove back = jump;
    back.What = Kind::TakenBack;
    back.Remaining = 7;
    const Case cases[] = {
        {selected, "(2 1) selected, lands (4 1) or (2 3)"},
        {Move(Kind::Selected, {0, 4}, 3), "(1 5) selected, stuck"},
        {Move(Kind::Dropped, {1, 0}, 3), "(2 1) dropped"},
        {jump, "(1 1) over (2 1) to (3 1); 6 left"},
        {kept, "(1 1) over (2 1) to (3 1); (2 1) keeps 2; 6 left"},
        {stone, "(1 1) over stone (2 1) to (3 1); 6 left"},
        {last, "(1 1) over (2 1) to (3 1); one left"},
        {back, "(1 1) to (3 1) back; 7 left"},
        {Move(Kind::Restarted, {}, 1), "again; one left"},
    };
    for (const Case& c : cases) {
        announcer->AnnounceMove(c.move);
        EXPECT_EQ(Said(), std::vector<std::string>{c.sentence});
    }

    announcer->AnnounceLevel("1-1", 2);
    announcer->AnnounceLevel("x", 1);
    announcer->AnnounceFocus("Music", "On");
    announcer->AnnounceFocus("Play", "");
    announcer->AnnounceWin();
    using Control = Announcer::Control;
    announcer->AnnounceControl(Control::Button, "Play", "", "", std::nullopt);
    announcer->AnnounceControl(Control::Switch, "Music", "", "", false);
    announcer->AnnounceControl(Control::Switch, "Tips", "", "Shown", true); // its own words win
    announcer->AnnounceControl(Control::Choice, "Play only", "Story text", "", true);
    announcer->AnnounceControl(Control::Choice, "English", "", "", false);
    // The focus waits for the frame's end; the rest is said at once.
    EXPECT_EQ(Said(), (std::vector<std::string>{"level 1-1: 2 pieces", "level x: one piece", "won"}));
    engine.Step();
    EXPECT_EQ(Said(),
              (std::vector<std::string>{"Music is On", "Play", "Play is button", "Music is off", "Tips is Shown",
                                        "Story text/Play only is chosen", "English is not chosen"}));

    // A sentence the table lacks says nothing at all, not an empty line.
    texts.erase(Announcer::kWinKey);
    announcer->AnnounceWin();
    EXPECT_TRUE(Said().empty());
    EXPECT_EQ(Announcer::Fill("{0}{1}{0}", {"{1}", "b"}), "{1}b{1}") << "a value is never filled in again";
}

TEST_F(AnnouncerTest, ScreensAndLinesAreSaidEachTimeTheyComeIntoView) {
    engine::GameObject* menu = engine::GameObject::Create("Menu");
    engine::GameObject* popup = engine::GameObject::Create("Popup");
    popup->SetActive(false);
    auto menuLines = std::make_shared<int>(0);
    announcer->WatchScreen(menu, [menuLines] {
        ++*menuLines;
        return std::vector<std::string>{"Main menu"};
    });
    announcer->WatchScreen(popup, [] { return std::vector<std::string>{"Well done", "", "Next"}; });
    announcer->WatchLine([this] { return line; });

    engine.Step(); // the menu was showing when watched
    engine.Step();
    EXPECT_EQ(Said(), std::vector<std::string>{"Main menu"});
    popup->SetActive(true);
    announcer->AnnounceFocus("Next", "button"); // the popup takes the focus as it opens
    line = "Tap this piece";
    engine.Step();
    engine.Step();
    EXPECT_EQ(Said(), (std::vector<std::string>{"Well done", "Next", "Tap this piece", "Next is button"}))
        << "the popup first, then the control it gives the focus to";
    line = "Now tap the lit square"; // the next words while it stays up
    engine.Step();
    EXPECT_EQ(Said(), std::vector<std::string>{"Now tap the lit square"});
    menu->SetActive(false);
    popup->SetActive(false);
    line.clear();
    engine.Step();
    EXPECT_TRUE(Said().empty()) << "nothing is said of what goes away";
    menu->SetActive(true);
    line = "Now tap the lit square";
    engine.Step();
    EXPECT_EQ(Said(), (std::vector<std::string>{"Main menu", "Now tap the lit square"}));
    EXPECT_EQ(*menuLines, 2) << "the lines are read when said, in the language of the moment";
}

TEST_F(AnnouncerTest, TheCanvasLabelIsGivenOnceTheTextsAreThereAndAgainInANewLanguage) {
    engine.Step();
    EXPECT_TRUE(sink->labels.empty()) << "no label before the texts are loaded";
    texts[Announcer::kCanvasKey] = "Quorbel board";
    engine.Step();
    engine.Step();
    texts[Announcer::kCanvasKey] = "Quorbel 棋盘";
    engine.Step();
    EXPECT_EQ(sink->labels, (std::vector<std::string>{"Quorbel board", "Quorbel 棋盘"}));
}

TEST_F(AnnouncerTest, TheCursorCellIsSaidWhenItShowsAndAtEachMoveWithWhatItHolds) {
    Load({"o 2 . x", ". . . ."}); // top row first: the pieces are on row 1 (counted from 0)
    announcer->ReadRun = [this]() -> const LevelRunManager* { return run; };
    announcer->ReadCursor = [this] { return cursor; };
    const auto at = [&](std::optional<NodePosition> cell) {
        cursor = cell;
        engine.Step();
    };
    at(std::nullopt);
    at(NodePosition{0, 1});
    at(NodePosition{0, 1}); // still there: said once
    at(NodePosition{1, 1});
    at(NodePosition{2, 1});
    at(NodePosition{3, 1});
    at(NodePosition{3, 0});
    EXPECT_EQ(Said(), (std::vector<std::string>{"(1 2) piece 1", "(2 2) piece 2", "(3 2) empty", "(4 2) stone",
                                                "(4 1) empty"}));
    Press(0, 1); // selected: the landing beyond the health-2 piece is marked
    Said();
    at(NodePosition{2, 1});
    at(NodePosition{0, 1});
    at(std::nullopt); // hidden, then shown on the same cell again: said again
    at(NodePosition{0, 1});
    EXPECT_EQ(Said(), (std::vector<std::string>{"(3 2) landing", "(1 2) selected piece 1", "(1 2) selected piece 1"}));

    // The board taking the focus says the cell under the cursor, unless the cursor has just said
    // it, or the board's name while the cursor is hidden.
    announcer->AnnounceBoardFocus();
    at(NodePosition{1, 1});
    announcer->AnnounceBoardFocus();
    engine.Step();
    EXPECT_EQ(Said(), std::vector<std::string>{"(2 2) piece 2"});
    engine.RunFrames(static_cast<int>(Announcer::kRepeatFrames));
    announcer->AnnounceBoardFocus(); // back on the board a while later: said again
    engine.Step();
    at(std::nullopt);
    announcer->AnnounceBoardFocus();
    engine.Step();
    EXPECT_EQ(Said(), (std::vector<std::string>{"(2 2) piece 2", "board"}));
}

} // namespace
