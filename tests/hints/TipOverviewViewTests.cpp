// The hint list and the hint detail on their real templates: entry states, colours and words, an
// unlock by video, a failed play, closing mid-creation, and the detail's step buttons.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/render/Toast.h"
#include "hints/AdvProxy.h"
#include "hints/IAdvInstance.h"
#include "hints/TipDetailView.h"
#include "hints/TipOverviewView.h"
#include "hints/TipUnit.h"
#include "scenes/TipTemplates.h"
#include "tests/hints/TipFixture.h"

namespace {

using hinttests::SolvedBoard;

// An adapter that only counts what the proxy asks of it; the test answers for the service.
class CountingAdv : public IAdvInstance {
public:
    // Goes up once per request to play a video. The tests expect 1 after a press on an offered
    // entry and 0 after presses on entries that cannot play.
    int shows = 0;
    void Init() override {}
    // Loading does nothing, so a video is ready only when a test sets RewardedAdLoaded or calls
    // OnLoadRewardedAd_Success on the proxy.
    void LoadRewardedAd() override {}
    void ShowRewardedAd() override { ++shows; }
    // The listener is dropped, since the tests call the proxy's callbacks directly.
    void SetListener(IAdvListener*) override {}
};

// Turns channels of 0 to 255 into floats of 0 to 1: 255 gives 1.0 and 51 gives 0.2.
engine::Color Rgba(const int (&c)[4]) {
    return {static_cast<float>(c[0]) / 255.0f, static_cast<float>(c[1]) / 255.0f, static_cast<float>(c[2]) / 255.0f,
            static_cast<float>(c[3]) / 255.0f};
}

// Adds the ad proxy and the hint list to the shared setup. The tests play the ad service's part:
// they press entries, then call the proxy's callbacks and read the list again.
class TipOverviewViewTest : public hinttests::TipFixture {
protected:
    // The base setup has to run first, because it makes the tips manager that receives the board
    // below.
    void SetUp() override {
        hinttests::TipFixture::SetUp();
        proxy = engine::GameObject::Create("Ads")->AddComponent<AdvProxy>();
        proxy->SetConcreteAdv(&adv);
        proxy->OnAdInitSuccess();
        // Four solution steps of two cells each: the list makes one entry per step, hence the four
        // entries the tests count on.
        tips->RefreshGridGraph(SolvedBoard(4, 2));
        engine::GameObject* views = engine::GameObject::Create("Views");
        overview = TipTemplates::BuildTipOverview(views)->GetComponent<TipOverviewView>();
        // The same level that UnlockTimes writes to, so unlocks made by a test show in the list.
        overview->ReadCurrentLevel = [] { return TipRecord{0, 0}; };
        overview->OnCreate();
    }
    void TearDown() override {
        // adv belongs to this class and is destroyed before the base's engine, so it is detached
        // from the proxy while both still exist.
        proxy->RemoveConcreteAdv(&adv);
        hinttests::TipFixture::TearDown();
    }

    // Entries are made over time, not all in Open. 240 frames are four seconds at 60 frames a
    // second, enough for all four at the default waitTime.
    void OpenAndFill() {
        overview->Open();
        eng.RunFrames(4 * 60);
        ASSERT_EQ(overview->mTipUnitList.size(), 4u);
    }
    std::vector<TipUnitStatus> States() const {
        std::vector<TipUnitStatus> out;
        for (const auto& unit : overview->mTipUnitList) {
            out.push_back(unit->Status);
            // Exactly the state's own look is shown.
            const int shown = unit->Locked_Status->ActiveSelf() + unit->LoadFailed_Status->ActiveSelf() +
                              unit->LoadSuccess_Status->ActiveSelf() + unit->Unlock_Status->ActiveSelf();
            // The four flags add up as 0 or 1 each, so a sum of 1 means a single look is active.
            EXPECT_EQ(shown, 1);
        }
        return out;
    }
    // True stands for the locked colour. Each entry must have one of the two known colours, so
    // false means the open colour and not just some other one.
    std::vector<bool> LockedColours() const {
        std::vector<bool> out;
        for (const auto& unit : overview->mTipUnitList) {
            const engine::Color c = unit->TipName->color;
            EXPECT_TRUE(c == Rgba(TipUnit::kLockedColor) || c == Rgba(TipUnit::kOpenColor));
            out.push_back(c == Rgba(TipUnit::kLockedColor));
        }
        return out;
    }

    CountingAdv adv;
    AdvProxy* proxy = nullptr;
    TipOverviewView* overview = nullptr;
};

using S = TipUnitStatus;

// UnlockedNum is the index of the last open hint, -1 for none, and the entry after it is the one
// offered. Two unlocks give 1: entries 0 and 1 are open, entry 2 is offered and entry 3 is locked.
// A missing video changes the offered entry's state and words but not its colour.
TEST_F(TipOverviewViewTest, EntriesTakeTheirStateAndColourFromTheRecordAndTheVideo) {
    struct Case {
        int unlocks;
        bool videoReady;
        std::vector<TipUnitStatus> states;
        std::vector<bool> locked;
        std::vector<std::string> words;
    };
    for (const Case& c :
         {Case{0,
               true,
               {S::LoadSuccess, S::Locked, S::Locked, S::Locked},
               {false, true, true, true},
               {"tipoverview_watchvideo", "tipoverview_locked", "tipoverview_locked", "tipoverview_locked"}},
          Case{0,
               false,
               {S::LoadFailed, S::Locked, S::Locked, S::Locked},
               {false, true, true, true},
               {"tipoverview_novideo", "tipoverview_locked", "tipoverview_locked", "tipoverview_locked"}},
          Case{2,
               true,
               {S::Unlock, S::Unlock, S::LoadSuccess, S::Locked},
               {false, false, false, true},
               {"tipoverview_open", "tipoverview_open", "tipoverview_watchvideo", "tipoverview_locked"}}}) {
        SCOPED_TRACE(c.unlocks);
        // Unlocks add up in the save, so each case first goes back to no hints.
        Tovrin::Core::GameSaveSystem::Instance().UserSlotData().TipData.ChatperTipDataDict.clear();
        UnlockTimes(c.unlocks);
        // Set before the list opens, because writing the flag directly sends no load result that
        // could refresh entries later.
        proxy->RewardedAdLoaded = c.videoReady;
        OpenAndFill();
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(LockedColours(), c.locked);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(overview->mTipUnitList[i]->TipName->Text(), std::to_string(i + 1));
            // The state in words, not by glyph and colour alone (no string table here: the
            // label shows its entry's name).
            EXPECT_EQ(overview->mTipUnitList[i]->StateWords->label->Text(), c.words[i]);
        }
        overview->Close();
    }
}

// Follows one hint from the press to the save file. The order matters: the press only asks for the
// video, and the completion callback does the granting.
TEST_F(TipOverviewViewTest, AVideoWatchedUnlocksTheOfferedHintSavesAndRefreshes) {
    UnlockTimes(2); // record 1: hints 1 and 2 open
    proxy->RewardedAdLoaded = true;
    OpenAndFill();
    ASSERT_EQ(States(), (std::vector<S>{S::Unlock, S::Unlock, S::LoadSuccess, S::Locked}));

    overview->mTipUnitList[2]->Btn_OnClick();
    EXPECT_EQ(adv.shows, 1);
    EXPECT_EQ(TipRecord{}.UnlockedNum(), 1) << "nothing is granted before the video closes";
    // No frame runs between this call and the checks below, so the record and the entries must
    // both change within the callback.
    proxy->OnShowRewardedAd_Complete("hint-rewarded");

    EXPECT_EQ(TipRecord{}.UnlockedNum(), 2);
    // The next video is not ready yet; entry 4 keeps the colour it got when the list opened.
    EXPECT_EQ(States(), (std::vector<S>{S::Unlock, S::Unlock, S::Unlock, S::LoadFailed}));
    EXPECT_EQ(LockedColours(), (std::vector<bool>{false, false, false, true}));
    // The save is not expected at once; these frames give it time to reach the disk.
    eng.RunFrames(5);
    const std::string saved = engine::Files::ReadAllText(data.SaveFile());
    // The stored 2 is the index of the last open hint, so it stands for three open hints.
    EXPECT_NE(saved.find("\"ChatperTipDataDict\":{\"0\":{\"LevelTipDataDict\":{\"0\":2}}}"), std::string::npos)
        << saved;

    // The next video loads while the list is open: entry 4 is offered by itself.
    proxy->OnLoadRewardedAd_Success("hint-rewarded");
    EXPECT_EQ(States().back(), S::LoadSuccess);
}

TEST_F(TipOverviewViewTest, AFailedPlayGrantsNothing) {
    proxy->RewardedAdLoaded = true;
    OpenAndFill();
    overview->mTipUnitList[0]->Btn_OnClick();
    proxy->OnShowRewardedAd_Failure("hint-rewarded", "cannot play");
    // -1 means that no hint is open; 0 would already mean the first one.
    EXPECT_EQ(TipRecord{}.UnlockedNum(), -1);
    // The video still counts as ready after the failure, which is why the first entry stays on
    // offer below.
    EXPECT_TRUE(proxy->RewardedAdLoaded);
    EXPECT_EQ(States(), (std::vector<S>{S::LoadSuccess, S::Locked, S::Locked, S::Locked}));
    EXPECT_FALSE(std::filesystem::exists(data.SaveFile()));
}

TEST_F(TipOverviewViewTest, PressesOnUnreachableEntriesExplainWithAToast) {
    proxy->RewardedAdLoaded = false;
    OpenAndFill();
    // With nothing unlocked and no video, entry 0 is the offered one whose load failed, while
    // entry 3 is locked behind earlier hints. Each gets its own message.
    overview->mTipUnitList[0]->Btn_OnClick();
    EXPECT_EQ(engine::Toast::Text(), "advloadfailed"); // no string tables here: the key itself
    overview->mTipUnitList[3]->Btn_OnClick();
    EXPECT_EQ(engine::Toast::Text(), "advlocked");
    EXPECT_EQ(adv.shows, 0);
    // The toast's text is static and would otherwise outlast this test.
    engine::Toast::Clear();
}

TEST_F(TipOverviewViewTest, ClosingMidCreationStopsItAndTheNextVisitStartsAfresh) {
    overview->waitTime = 1.0f; // one entry a second, so the list is closed half made
    overview->Open();
    EXPECT_EQ(overview->mTipUnitList.size(), 1u) << "the first entry comes at once";
    // 90 frames are 1.5 seconds: entries come at 0 and 1 second, and the third would come at 2.
    eng.RunFrames(90);
    ASSERT_EQ(overview->mTipUnitList.size(), 2u);
    // The objects are noted now because Close empties the list through which they are reached.
    std::vector<engine::GameObject*> made;
    for (const auto& unit : overview->mTipUnitList) made.push_back(&unit->gameObject());

    overview->Close();
    EXPECT_TRUE(overview->mTipUnitList.empty());
    for (engine::GameObject* entry : made) EXPECT_FALSE(entry->ActiveSelf()) << "back in the pool";
    // A closed list must leave no handler behind on the proxy, or later ad results would still
    // reach it.
    EXPECT_TRUE(proxy->ERewardedAd_ShowResult.Empty());
    EXPECT_TRUE(proxy->ERewardedAd_LoadResult.Empty());
    // Three seconds, long enough for the remaining two entries to appear if creation were still
    // running.
    eng.RunFrames(180);
    EXPECT_TRUE(overview->mTipUnitList.empty());

    overview->Open();
    ASSERT_EQ(overview->mTipUnitList.size(), 1u);
    EXPECT_EQ(overview->mTipUnitList[0]->index, 0);
    EXPECT_EQ(overview->mTipUnitList[0]->TipName->Text(), "1");
    // Exactly one handler: opening again must not add a second, which would handle each result
    // twice.
    EXPECT_EQ(proxy->ERewardedAd_ShowResult.Count(), 1u);
    overview->Close();
}

// Three unlocks make index 2 the last one reachable, so Next is hidden there although the board
// has a fourth step. Labels count from 1, so index 2 reads "3".
TEST_F(TipOverviewViewTest, TheDetailStepsAmongTheUnlockedHintsOnly) {
    UnlockTimes(3); // three hints of four open
    auto* detail = TipTemplates::BuildTipDetail(engine::GameObject::Create("Detail"))->GetComponent<TipDetailView>();
    detail->OnCreate();
    // The detail shows the manager's current point, so that is chosen before opening.
    tips->GoPointAsync(0);
    detail->Open();
    EXPECT_EQ(detail->LevelName->Text(), "1");
    EXPECT_FALSE(detail->BeforeBtn->ActiveSelf());
    EXPECT_TRUE(detail->NextBtn->ActiveSelf());

    detail->NextBtn_OnClick();
    // Moving to another point may take frames, so each press gets two before the next.
    eng.RunFrames(2);
    detail->NextBtn_OnClick();
    eng.RunFrames(2);
    EXPECT_EQ(tips->CurrentIndex, 2);
    EXPECT_EQ(detail->LevelName->Text(), "3");
    EXPECT_TRUE(detail->BeforeBtn->ActiveSelf());
    EXPECT_FALSE(detail->NextBtn->ActiveSelf()) << "hint 4 is not unlocked";
    EXPECT_EQ(camera->gameObject().GetTransform().localPosition, engine::Vec3(1400.0f, 1000.0f, -10.0f));
    detail->Close();
    EXPECT_FALSE(camera->Enabled());
}

// The picture's texture must match the image's size on screen, or it would be stretched. The
// windows are a tall one, a wide one and the tall one at half size.
TEST_F(TipOverviewViewTest, TheTipPictureHasTheImagesSizeInScreenPixelsOnAnyWindow) {
    engine::GameObject* canvasRoot = engine::GameObject::Create("Canvas");
    auto* canvas = canvasRoot->AddComponent<engine::Canvas>();
    canvasRoot->AddComponent<engine::RectTransform>();
    auto* detail = TipTemplates::BuildTipDetail(canvasRoot)->GetComponent<TipDetailView>();
    detail->OnCreate();
    tips->GoPointAsync(0);
    for (const engine::Vec2 window : {engine::Vec2{900, 1950}, engine::Vec2{1600, 1000}, engine::Vec2{450, 975}}) {
        SCOPED_TRACE(window.x);
        // Set before Open, so that the picture is made for this window.
        engine::Screen::SetSize(static_cast<int>(window.x), static_cast<int>(window.y));
        detail->Open();
        eng.Step();
        const auto* rect = detail->TipImage->gameObject().GetComponent<engine::RectTransform>();
        // The rect is in canvas units and the scale factor turns them into pixels: 300 units at a
        // factor of 0.5 cover 150 pixels.
        const engine::Vec2 pixels = rect->LocalRect().Size() * canvas->ScaleFactor();
        ASSERT_NE(detail->Picture(), nullptr);
        // One pixel of tolerance leaves room for rounding to whole pixels.
        EXPECT_NEAR(detail->Picture()->Width(), pixels.x, 1.0f);
        EXPECT_NEAR(detail->Picture()->Height(), pixels.y, 1.0f);
        EXPECT_EQ(camera->targetTexture, detail->Picture());
        EXPECT_EQ(detail->TipImage->renderTexture, detail->Picture());
        EXPECT_TRUE(camera->Enabled());
        detail->Close();
    }
    // The screen size is static, so it is put back for the tests that follow.
    engine::Screen::Reset();
}

} // namespace
