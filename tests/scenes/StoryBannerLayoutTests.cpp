// The story banner never covers a cell: on tall, small and landscape screens, for boards from
// 4 x 3 to 9 x 9, the banner's rectangle on screen meets no cell's, and in a landscape window a
// board that leaves room at its side has the banner beside it at full size.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "board/BoardLayout.h"
#include "board/LevelRunManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/render/ViewGroup.h"
#include "scenes/BoardCamera.h"
#include "scenes/BoardOpener.h"
#include "scenes/BoardRefit.h"
#include "scenes/StoryBannerLayout.h"
#include "scenes/StoryPopupTemplates.h"

namespace {

GridGraph Board(int columns, int rows) {
    GridGraph graph;
    graph.Column = columns;
    graph.Row = rows;
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) {
            GridNode node;
            node.Position = {x, y};
            node.Status = (x + y) % 2 == 0 ? GridStatus::Busy : GridStatus::Empty;
            graph.gridNodes.push_back(node);
        }
    graph.RandomWords = {"A word to read while playing."};
    return graph;
}

struct ScreenRect {
    float left, top, right, bottom; // pixels from the top left
    bool Meets(const ScreenRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

struct BannerCase {
    int width, height;
    int columns, rows;
    bool beside; // the banner lies beside the board rather than above it
};

class StoryBannerLayoutTest : public ::testing::TestWithParam<BannerCase> {
protected:
    void TearDown() override { engine::Screen::Reset(); }
};

TEST_P(StoryBannerLayoutTest, TheBannerMeetsNoCell) {
    const BannerCase& c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    engine::Engine eng;
    const GridGraph graph = Board(c.columns, c.rows);
    BoardOpener::Open(eng, graph);
    // The views' canvas with the popup group, as the UI root has them.
    engine::GameObject* ui = engine::GameObject::Create("UIRoot");
    auto* canvas = ui->AddComponent<engine::Canvas>();
    engine::GameObject* popup = engine::GameObject::Create("Popup", ui);
    popup->AddComponent<engine::RectTransform>()->StretchToParent();
    engine::GameObject* view = StoryPopupTemplates::BuildRandomWords(popup);
    engine::Camera* camera = engine::Camera::Main();
    auto* refit = camera->gameObject().GetComponent<BoardRefit>();
    refit->bannerView = view;
    refit->banner = view->Find("Panel")->GetComponent<engine::RectTransform>();
    view->SetActive(true);
    eng.Step(); // the shown banner is noticed and the board refitted before drawing

    const float s = canvas->ScaleFactor();
    const engine::Rect card = refit->banner->CanvasRect(); // canvas units from the lower left
    const ScreenRect banner{card.x * s, c.height - card.YMax() * s, card.XMax() * s, c.height - card.y * s};
    EXPECT_GE(banner.left, 0.0f);
    EXPECT_LE(banner.right, static_cast<float>(c.width));
    EXPECT_GE(banner.top,
              BoardCamera::BarInsets({static_cast<float>(c.width), static_cast<float>(c.height)}).top - 0.5f);
    const float half = BoardLayout::Of(graph).Pitch() * 0.5f;
    for (const GridNode& node : graph.gridNodes) {
        const engine::Vec2 at = BoardOpener::Cell(node.Position)->GetTransform().Position().XY();
        const engine::Vec2 lo = camera->WorldToScreen({at.x - half, at.y - half});
        const engine::Vec2 hi = camera->WorldToScreen({at.x + half, at.y + half});
        const ScreenRect cell{lo.x, hi.y, hi.x, lo.y};
        EXPECT_FALSE(banner.Meets(cell)) << "cell (" << node.Position.X << ", " << node.Position.Y << ") at "
                                         << cell.left << "," << cell.top << " banner " << banner.left << ","
                                         << banner.top << " - " << banner.right << "," << banner.bottom;
        EXPECT_GE(cell.left, 0.0f);
        EXPECT_LE(cell.right, static_cast<float>(c.width));
    }
    EXPECT_EQ(refit->banner->anchorMin.x == 0.0f, c.beside);
    if (c.beside) {
        EXPECT_GE(card.width, StoryBannerLayout::kSideMinWidth);
    }

    // Hidden again, the board takes back the room the banner had above it (it grows or moves up).
    const float shownSize = camera->orthographicSize;
    const float shownY = camera->gameObject().GetTransform().localPosition.y;
    view->SetActive(false);
    eng.Step();
    EXPECT_LE(camera->orthographicSize, shownSize);
    const bool refitted =
        camera->orthographicSize < shownSize || camera->gameObject().GetTransform().localPosition.y < shownY;
    EXPECT_EQ(refitted, !c.beside);
}

INSTANTIATE_TEST_SUITE_P(Screens, StoryBannerLayoutTest,
                         ::testing::Values(BannerCase{1280, 720, 4, 3, true}, BannerCase{1280, 720, 7, 7, true},
                                           BannerCase{1280, 720, 9, 9, true}, BannerCase{1280, 720, 12, 4, false},
                                           BannerCase{360, 640, 4, 3, false}, BannerCase{360, 640, 9, 9, false},
                                           BannerCase{900, 1950, 7, 7, false}, BannerCase{1950, 900, 9, 9, true}),
                         [](const auto& info) {
                             const BannerCase& c = info.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) + "_board" +
                                    std::to_string(c.columns) + "x" + std::to_string(c.rows);
                         });

} // namespace
