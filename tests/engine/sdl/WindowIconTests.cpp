// The window icon: the game's icon asset draws at the asked size with the gold piece in the middle
// and clear corners; a missing or broken file is an error naming the file, and applying it then
// leaves the window as it was.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <string>

#include "engine/AssetPaths.h"
#include "engine/sdl/SdlRuntime.h"
#include "engine/sdl/WindowIcon.h"
#include "tests/engine/TempFolder.h"

namespace {

using engine::WindowIcon;

SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    const Uint32 v = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_Color c{};
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

class WindowIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SdlRuntime::EnsureCore();
        mRoot = engine::AssetPaths::Root();
    }
    void TearDown() override { engine::AssetPaths::SetRoot(mRoot); }
    std::filesystem::path mRoot;
};

TEST_F(WindowIconTest, GameIconDrawsThePieceAtEachSize) {
    for (int px : {16, 48, WindowIcon::kPixels}) {
        WindowIcon::Surface icon = WindowIcon::Draw("icons/quorbel.svg", px);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->w, px);
        EXPECT_EQ(icon->h, px);
        const SDL_Color middle = PixelAt(icon.get(), px / 2, px / 2);
        EXPECT_EQ(middle.a, 255) << px;
        EXPECT_GT(middle.r, 200) << px; // gold: much red and green, little blue
        EXPECT_GT(middle.g, 150) << px;
        EXPECT_LT(middle.b, 100) << px;
        EXPECT_LT(PixelAt(icon.get(), 0, 0).a, 32) << px; // rounded corner (smoothed edge at 16 px)
    }
}

TEST_F(WindowIconTest, MissingOrBrokenFileNamesTheFile) {
    engine::Testing::TempFolder folder;
    std::ofstream(folder.Path() / "broken.svg") << "<svg this is not";
    std::ofstream(folder.Path() / "broken.png") << "not a png";
    engine::AssetPaths::SetRoot(folder.Path());
    for (const std::string key : {"absent.svg", "broken.svg", "broken.png", "../outside.svg"}) {
        try {
            WindowIcon::Draw(key);
            ADD_FAILURE() << key << " was drawn";
        } catch (const std::runtime_error& e) {
            const std::string file = key.substr(key.rfind('/') + 1);
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
    }
}

TEST_F(WindowIconTest, ApplyWithBrokenFileKeepsTheWindow) {
    ASSERT_TRUE(engine::SdlRuntime::EnsureVideo()) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("icon", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    engine::Testing::TempFolder folder;
    engine::AssetPaths::SetRoot(folder.Path());
    EXPECT_NO_THROW(WindowIcon::Apply(window, "absent.svg"));
    SDL_DestroyWindow(window);
}

} // namespace
