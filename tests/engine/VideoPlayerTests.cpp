// The video player on the committed splash clip, headless: notifications and their timing, the
// decoded picture, the full-screen view, and clips that cannot be read.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/AssetPaths.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/PlatformLog.h"
#include "engine/render/Screen.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoScreen.h"
#include "tests/support/TempAssetRoot.h"

using namespace engine;

namespace {
// Runs a VideoPlayer through the headless engine's fixed frame steps and checks what it reports,
// what it decodes and how the full-screen view draws it. The fixture holds the engine, a Notes
// that stamps notifications with the engine's frame count, and the error lines caught from the
// log. A typical test gets a started player from NewPlayer, keeps the current frame count, calls
// Play and runs a counted number of frames, so the frame of a notification can be compared
// exactly. Clip time comes from the frame delta and not from a wall clock, which makes these sums
// repeatable.
constexpr const char* kSplash = "video/splash.ogv";
constexpr int kClipFrames = 120; // 2 s at the headless 1/60 s step

// Counts a player's notifications and the frames they came in.
struct Notes {
    std::vector<std::uint64_t> started, finished;
    // The listeners keep a pointer to this object, so it must stay at its address while a watched
    // player can still notify. Assigning a fresh value to it empties the lists and leaves the
    // listeners valid.
    void Watch(VideoPlayer& p) {
        p.started.AddListener([this](VideoPlayer&) { started.push_back(Engine::Current().FrameCount()); });
        p.finished.AddListener([this](VideoPlayer&) { finished.push_back(Engine::Current().FrameCount()); });
    }
};

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs after the engine member is built, so errors logged during the engine's construction
        // are not collected. Levels other than Error are dropped.
        mPreviousSink = PlatformLog::SetSink([this](PlatformLog::Level level, std::string_view line) {
            if (level == PlatformLog::Level::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        // The sink writes into errors, so it has to be taken out here, before the fixture's
        // members are destroyed.
        PlatformLog::SetSink(std::move(mPreviousSink));
        Screen::Reset();
    }
    // Listeners are attached before the first step, so a notification sent too early would be
    // recorded as well. The player belongs to its game object, and the reference is good until
    // that object is destroyed.
    VideoPlayer& NewPlayer(const std::string& key) {
        auto* player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
        player->SetClip(key);
        notes.Watch(*player);
        engine.Step(); // past its Start
        return *player;
    }

    Engine engine;
    Notes notes;
    std::vector<std::string> errors;

private:
    PlatformLog::Sink mPreviousSink;
};

// Theora is lossy, so decoded colours are tested against ranges: (255, 200, 40) counts as gold,
// while white fails on its blue.
bool IsGold(Rgba8 p) { return p.r > 200 && p.g > 150 && p.b < 90; }
bool IsDark(Rgba8 p) { return p.r < 40 && p.g < 40 && p.b < 50; }
} // namespace

TEST_F(VideoPlayerTest, CommittedClipHasItsNameLengthAndSize) {
    auto clip = VideoClip::Load(kSplash);
    EXPECT_EQ(clip->Name(), "splash");
    // Theora codes whole 16-pixel macroblocks: 540 needs 34 of them, which gives 544, while 960 is
    // exactly 60 of them.
    EXPECT_EQ(clip->Width(), 540); // coded as 544: the picture is cropped out of it
    EXPECT_EQ(clip->Height(), 960);
    EXPECT_DOUBLE_EQ(clip->FrameRate(), 30.0);
    // 60 pictures at 30 a second give the 2.0 s below, so one picture lasts two engine steps.
    EXPECT_EQ(clip->FrameCount(), 60);
    EXPECT_DOUBLE_EQ(clip->Length(), 2.0);
}

TEST_F(VideoPlayerTest, StartIsToldOnceAtPlayAndEndOnceAfterTheClipLength) {
    VideoPlayer& player = NewPlayer(kSplash);
    EXPECT_EQ(player.ClipName(), "splash");
    EXPECT_EQ(player.ClipLength(), 0.0); // not read before it is played
    // Taken before Play, so the next step is playFrame + 1 and the clip's last step is playFrame +
    // 120.
    const std::uint64_t playFrame = engine.FrameCount();
    player.Play();
    // Play reads the clip within the call, so the length is known before another frame runs.
    EXPECT_DOUBLE_EQ(player.ClipLength(), 2.0);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(notes.started.empty()); // told from the frame loop, not from inside Play

    engine.RunFrames(kClipFrames - 1);
    EXPECT_EQ(notes.started, std::vector<std::uint64_t>{playFrame + 1});
    EXPECT_TRUE(notes.finished.empty()) << "ended before its length of frame time";
    EXPECT_TRUE(player.IsPlaying());
    // 119 steps are 119 / 60 s, and times 30 that is 59.5, so the last picture, 59, is still up.
    EXPECT_EQ(player.FrameIndex(), 59);

    engine.RunFrames(1);
    EXPECT_EQ(notes.finished, std::vector<std::uint64_t>{playFrame + kClipFrames});
    EXPECT_FALSE(player.IsPlaying());
    // Half a second more, to show that neither notification is repeated after the end.
    engine.RunFrames(30);
    EXPECT_EQ(notes.started.size(), 1u);
    EXPECT_EQ(notes.finished.size(), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayerTest, ClipTimeFollowsTheFrameDeltaAndTimeScale) {
    VideoPlayer& player = NewPlayer(kSplash);
    // Each 1/60 s step now moves the clip by 1/30 s, one whole picture.
    engine.SetTimeScale(2.0);
    const std::uint64_t playFrame = engine.FrameCount();
    player.Play();
    engine.RunFrames(15); // 0.5 s of clip time
    EXPECT_EQ(player.FrameIndex(), 15);
    // 45 more steps make 60 in all, and 60 / 30 is the full 2 s in half the usual frames.
    engine.RunFrames(kClipFrames / 2 - 15);
    EXPECT_EQ(notes.finished, std::vector<std::uint64_t>{playFrame + kClipFrames / 2});
}

TEST_F(VideoPlayerTest, PictureMidwayShowsTheBoardAndTheJumpingPiece) {
    VideoPlayer& player = NewPlayer(kSplash);
    player.Play();
    // The first picture is there straight after Play, with no step between. The assertion stops
    // the test before the pointer is used.
    ASSERT_NE(player.Picture(), nullptr);
    // A copy, because a reference into the player's picture could show the later frame by the time
    // the two are compared.
    const PixelBuffer first = player.Picture()->Pixels();
    const std::uint64_t firstRevision = player.Picture()->Revision();
    engine.RunFrames(60); // 1 s in: the piece is at the top of its jump over the middle square
    ASSERT_EQ(player.FrameIndex(), 30);
    const PixelBuffer& mid = player.Picture()->Pixels();
    ASSERT_EQ(mid.width, 540);
    ASSERT_EQ(mid.height, 960);
    EXPECT_GT(player.Picture()->Revision(), firstRevision);
    EXPECT_NE(mid.rgba, first.rgba);
    EXPECT_TRUE(IsGold(mid.At(270, 480))) << "the jumping piece";
    // The lower-left square's socket, and the dark foot of the backdrop.
    const Rgba8 socket = mid.At(125, 715);
    // The tolerance absorbs coding loss: 0x34 is 52, so a red from 38 to 66 passes.
    EXPECT_NEAR(socket.r, 0x34, 14);
    EXPECT_NEAR(socket.g, 0x3a, 14);
    EXPECT_NEAR(socket.b, 0x4a, 14);
    EXPECT_TRUE(IsDark(mid.At(20, 940)));
    // Starts at the first alpha byte and moves by whole pixels, so it stays on alpha. It samples
    // 520 of the 518400 pixels, and as 997 is no multiple of the width of 540 the samples spread
    // over the columns.
    for (std::size_t i = 3; i < mid.rgba.size(); i += 4 * 997) ASSERT_EQ(mid.rgba[i], 255);
}

TEST_F(VideoPlayerTest, FullScreenViewFitsThePictureAndShowsEachNewFrame) {
    VideoPlayer* player = VideoScreen::Create("Splash");
    notes.Watch(*player);
    auto& headless = dynamic_cast<HeadlessBackend&>(engine.Backend());
    engine.Step();
    // Before play only the black backdrop shows (the picture image is off, not a white fill).
    const PixelBuffer before = headless.Capture(engine);
    EXPECT_EQ(before.At(450, 975), (Rgba8{0, 0, 0, 255}));

    player->SetClip(kSplash);
    player->Play();
    engine.RunFrames(60);
    const PixelBuffer a = headless.Capture(engine);
    // 540 x 960 into 900 x 1950: full width, 1600 high, centred, black above and below.
    EXPECT_EQ(a.At(450, 100), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(a.At(450, 1850), (Rgba8{0, 0, 0, 255}));
    // The scale is 5/3 and the bars are 175 pixels high, so the piece at (270, 480) in the clip
    // lands near (450, 975), the middle of the screen.
    const float k = 900.0f / 540.0f;
    const int top = (1950 - 1600) / 2;
    EXPECT_TRUE(IsGold(a.At(static_cast<int>(270 * k), top + static_cast<int>(480 * k))));
    // Ten steps are 1/6 s, five pictures further on, so the two captures must differ.
    engine.RunFrames(10);
    const PixelBuffer b = headless.Capture(engine);
    EXPECT_NE(a.rgba, b.rgba) << "the view kept showing an old frame";
}

TEST_F(VideoPlayerTest, StopTellsNobodyAndPlayStartsOver) {
    VideoPlayer& player = NewPlayer(kSplash);
    player.Play();
    engine.RunFrames(30);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    // Runs a whole clip length past the stop, so an end still pending from the first play would
    // show up.
    engine.RunFrames(kClipFrames);
    EXPECT_EQ(notes.started.size(), 1u);
    EXPECT_TRUE(notes.finished.empty());

    const std::uint64_t replayFrame = engine.FrameCount();
    player.Play();
    // Playing had reached picture 15 when it was stopped. Play goes back to 0 and does not resume
    // there.
    EXPECT_EQ(player.FrameIndex(), 0);
    engine.RunFrames(kClipFrames);
    EXPECT_EQ(notes.started.size(), 2u);
    EXPECT_EQ(notes.finished, std::vector<std::uint64_t>{replayFrame + kClipFrames});
}

TEST_F(VideoPlayerTest, LoopingTellsTheEndAtEveryLoopPointAndPlaysOn) {
    VideoPlayer& player = NewPlayer(kSplash);
    player.loop = true;
    const std::uint64_t playFrame = engine.FrameCount();
    player.Play();
    // 270 steps: the loop points fall at 120 and 240, and the remaining 30 steps are 0.5 s, which
    // is picture 15.
    engine.RunFrames(2 * kClipFrames + 30);
    EXPECT_EQ(notes.finished, (std::vector<std::uint64_t>{playFrame + kClipFrames, playFrame + 2 * kClipFrames}));
    EXPECT_EQ(notes.started.size(), 1u);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.FrameIndex(), 15);
}

TEST_F(VideoPlayerTest, WithoutAClipOrWhenDisabledPlayDoesNothing) {
    VideoPlayer& player = NewPlayer("");
    EXPECT_FALSE(player.HasClip());
    player.Play();
    engine.RunFrames(5);
    EXPECT_FALSE(player.IsPlaying());

    player.SetClip(kSplash);
    player.SetEnabled(false);
    // A Play on a disabled player is dropped, not kept for later: enabling it afterwards starts
    // nothing, even over more than a clip length.
    player.Play();
    player.SetEnabled(true);
    engine.RunFrames(kClipFrames + 5);
    EXPECT_TRUE(notes.started.empty());
    EXPECT_TRUE(notes.finished.empty());
    // A key that climbs out of the asset folder is refused here by an exception, unlike an
    // unreadable file, which is reported at Play.
    EXPECT_THROW(player.SetClip("../outside.ogv"), std::invalid_argument);
}

// Each unreadable clip: one error line naming the file and why, no start, and the end in the
// next frame so a splash waiting for it goes on.
TEST_F(VideoPlayerTest, UnreadableClipGivesOneClearErrorAndStillEnds) {
    testsupport::TempAssetRoot root;
    // Read from the source assets, since the temporary root stands in for the asset folder during
    // this test.
    const std::string splash = Files::ReadAllText(std::filesystem::path(QUORBEL_SOURCE_ASSET_DIR) / kSplash);
    root.Write("video/garbage.ogv", std::string(5000, 'x'));
    // Keeps the real Ogg beginning, so the clip passes the container check and fails later, inside
    // the headers.
    root.Write("video/headers-cut.ogv", splash.substr(0, 200));
    root.Write("video/empty.ogv", "");
    // A sound file in a valid Ogg container, which gets past the container check and fails for
    // want of a picture stream.
    root.Write("audio/tone.ogg", Files::ReadAllText(std::filesystem::path(QUORBEL_SOURCE_ASSET_DIR) / "audio/sfx/selected.ogg"));
    std::filesystem::create_directories(root.Path() / "video/folder.ogv");
    struct Case {
        const char* key;
        const char* reason;
    };
    const Case cases[] = {
        {"video/missing.ogv", "no such file"},
        {"video/folder.ogv", "not a regular file"},
        {"video/garbage.ogv", "not an Ogg file"},
        {"video/empty.ogv", "not an Ogg file"},
        {"video/headers-cut.ogv", "ends inside the video stream's headers"},
        {"audio/tone.ogg", "no Theora video stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        errors.clear();
        // Clears the counts in place. The cases share one engine whose frame count keeps rising,
        // which is why playFrame is taken again below.
        notes = {};
        VideoPlayer& player = NewPlayer(c.key);
        const std::uint64_t playFrame = engine.FrameCount();
        player.Play();
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(player.ClipName(), std::filesystem::path(c.key).stem().string());
        EXPECT_EQ(player.ClipLength(), 0.0);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.key), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find((root.Path() / c.key).string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        engine.RunFrames(3);
        EXPECT_TRUE(notes.started.empty());
        EXPECT_EQ(notes.finished, std::vector<std::uint64_t>{playFrame + 1});
        EXPECT_EQ(errors.size(), 1u);
        // Takes this case's player away before the next one, as its listeners write into the same
        // notes.
        Object::Destroy(&player.gameObject());
        engine.Step();
    }
}
