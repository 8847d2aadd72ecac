// The blur material on a view image: a sharp edge drawn before it comes out soft, what is drawn
// after it stays sharp, and without the image nothing is blurred. Software and accelerated
// drawing both blur.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

constexpr int kW = 360, kH = 640;

Image* Fill(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Color color) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->sizeDelta = {0, 0};
    auto* image = object->AddComponent<Image>();
    image->color = color;
    return image;
}

// Left half black, right half white; a blurring backdrop over all of it (inactive until asked);
// a small white square drawn after the backdrop, on the black half.
struct Scene {
    GameObject* backdrop = nullptr;
    explicit Scene(std::shared_ptr<RenderTexture> texture) {
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<RectTransform>();
        Fill(root, "Black", {0.0f, 0.0f}, {0.5f, 1.0f}, Color::Black());
        Fill(root, "White", {0.5f, 0.0f}, {1.0f, 1.0f}, Color::White());
        Image* blur = Fill(root, "Backdrop", {0.0f, 0.0f}, {1.0f, 1.0f}, Color::White());
        blur->material = std::make_shared<Material>(std::string(Material::kBlurShader));
        blur->material->SetTexture("_RenderTex", std::move(texture));
        backdrop = &blur->gameObject();
        backdrop->SetActive(false);
        Fill(root, "Card", {0.1f, 0.45f}, {0.2f, 0.55f}, Color::White());
    }
};

int Grey(const PixelBuffer& p, int x, int y) { return p.At(x, y).g; }

class BlurTest : public ::testing::TestWithParam<RenderSystem::Device> {
protected:
    void SetUp() override { Screen::SetSize(kW, kH); }
    void TearDown() override { Screen::Reset(); }
};

TEST_P(BlurTest, ASharpEdgeBehindTheBackdropIsSoftAndNothingElseIs) {
    Engine engine;
    Scene scene(std::make_shared<RenderTexture>(kW / 4, kH / 4));
    auto draw = RenderSystem::CreateOffscreen(kW, kH, GetParam());
    const int y = kH / 4; // clear of the card
    draw->Draw(engine);
    PixelBuffer sharp = draw->ReadPixels();
    // Without the backdrop the edge is a single step from black to white.
    EXPECT_LT(Grey(sharp, kW / 2 - 3, y), 8);
    EXPECT_GT(Grey(sharp, kW / 2 + 2, y), 247);

    scene.backdrop->SetActive(true);
    draw->Draw(engine);
    PixelBuffer soft = draw->ReadPixels();
    // Across the edge the grey rises step by step over many pixels.
    int between = 0;
    for (int x = kW / 2 - 24; x <= kW / 2 + 24; ++x) {
        const int g = Grey(soft, x, y);
        between += g > 25 && g < 230 ? 1 : 0;
    }
    EXPECT_GE(between, 16);
    EXPECT_LT(Grey(soft, kW / 2 - 20, y), Grey(soft, kW / 2, y));
    EXPECT_LT(Grey(soft, kW / 2, y), Grey(soft, kW / 2 + 20, y));
    // Far from the edge the picture keeps its tone.
    EXPECT_LT(Grey(soft, 20, y), 12);
    EXPECT_GT(Grey(soft, kW - 20, y), 243);
    // The card drawn after the backdrop is still sharp.
    const int cy = kH / 2;
    EXPECT_GT(Grey(soft, static_cast<int>(kW * 0.15f), cy), 247);
    EXPECT_LT(Grey(soft, static_cast<int>(kW * 0.1f) - 3, cy), Grey(soft, static_cast<int>(kW * 0.1f) + 3, cy) - 100);

    // Closed again: the next frame is the sharp one.
    scene.backdrop->SetActive(false);
    draw->Draw(engine);
    EXPECT_EQ(draw->ReadPixels().rgba, sharp.rgba);
}

INSTANTIATE_TEST_SUITE_P(Devices, BlurTest, ::testing::Values(RenderSystem::Device::Software, RenderSystem::Device::Accelerated),
                         [](const auto& info) { return info.param == RenderSystem::Device::Software ? "Software" : "Accelerated"; });

} // namespace
