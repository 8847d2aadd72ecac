// The splash scene and its timeline.
// SPDX-License-Identifier: MIT
#include "tools/splashgen/SplashAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

using namespace engine;

namespace splashgen {
namespace {
constexpr float kPi = 3.14159265358979323846f;
// 100 pixels per world unit: the camera shows 5.4 x 9.6 units.
constexpr float kPixelsPerUnit = 100.0f;
constexpr float kCell = 1.45f;
constexpr float kBoardY = -0.9f;
constexpr float kTitleY = 2.45f;

float Clamp01(double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); }
// Progress of the span [from, to] at t, 0 before and 1 after.
float Span(double t, double from, double to) { return Clamp01((t - from) / (to - from)); }
float EaseOutCubic(float u) { return 1.0f - std::pow(1.0f - u, 3.0f); }
float EaseInOut(float u) { return u * u * (3.0f - 2.0f * u); }
// Overshoots a little before settling: tiles popping in.
float EaseOutBack(float u) {
    const float c = 1.70158f;
    const float v = u - 1.0f;
    return 1.0f + (c + 1.0f) * v * v * v + c * v * v;
}
float Lerp(float a, float b, float u) { return a + (b - a) * u; }

Vec3 CellCentre(int column, int row) { return {(column - 1) * kCell, kBoardY + (row - 1) * kCell, 0.0f}; }

GameObject* SpriteObject(const char* name, const char* key, int order) {
    GameObject* g = GameObject::Create(name);
    auto* r = g->AddComponent<SpriteRenderer>();
    // Rasterised once at the size drawn at rest, so the software drawing need not scale the
    // pictures, and fixed: the clip's frames must not change with the tiles' animated scale.
    r->sprite = Sprite::Load(key, kPixelsPerUnit, static_cast<int>(kCell * kPixelsPerUnit), Sprite::Raster::Fixed);
    r->sortingOrder = order;
    return g;
}

// A tall soft gradient, lighter behind the title.
GameObject* Backdrop() {
    PixelBuffer p(SplashAnimation::kWidth / 4, SplashAnimation::kHeight / 4);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const float v = static_cast<float>(y) / (p.height - 1);
            const float dx = (x - p.width * 0.5f) / p.width, dy = (y - p.height * 0.25f) / p.height;
            const float glow = std::exp(-(dx * dx + dy * dy) * 9.0f);
            std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
            px[0] = static_cast<std::uint8_t>(Lerp(30, 14, v) + 34 * glow);
            px[1] = static_cast<std::uint8_t>(Lerp(34, 16, v) + 30 * glow);
            px[2] = static_cast<std::uint8_t>(Lerp(52, 26, v) + 40 * glow);
            px[3] = 255;
        }
    GameObject* g = GameObject::Create("Backdrop");
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::FromPixels(std::move(p), kPixelsPerUnit / 4, "splash-backdrop");
    r->sortingOrder = -10;
    return g;
}
} // namespace

SplashAnimation::SplashAnimation() {
    Screen::SetSize(kWidth, kHeight);
    GameObject* cam = GameObject::Create("Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = kHeight / (2.0f * kPixelsPerUnit);
    camera->backgroundColor = {0.06f, 0.07f, 0.10f, 1.0f};
    camera->isMain = true;
    Backdrop();

    static const char* kTileNames[9] = {"Tile0", "Tile1", "Tile2", "Tile3", "Tile4", "Tile5", "Tile6", "Tile7", "Tile8"};
    for (int i = 0; i < 9; ++i) mTiles[i] = SpriteObject(kTileNames[i], "sprites/cells/empty.svg", 0);
    mObstacle = SpriteObject("Obstacle", "sprites/cells/obstacle_only.svg", 1);
    mObstacleSprite = mObstacle->GetComponent<SpriteRenderer>();
    mJumped = SpriteObject("Jumped", "sprites/cells/piece_only.svg", 2);
    mJumpedSprite = mJumped->GetComponent<SpriteRenderer>();
    mJumper = SpriteObject("Jumper", "sprites/cells/piece_only.svg", 3);

    mTitle = GameObject::Create("Title");
    GameObject* shadow = GameObject::Create("Shadow", mTitle);
    shadow->GetTransform().localPosition = {0.04f, -0.06f, 0.0f};
    mTitleShadow = shadow->AddComponent<WorldText>();
    GameObject* text = GameObject::Create("Text", mTitle);
    mTitleText = text->AddComponent<WorldText>();
    for (WorldText* w : {mTitleShadow, mTitleText}) {
        w->SetText("Quorbel");
        w->fontFamily = "DejaVu Sans";
        w->fontSize = 1.1f;
    }
    mTitleShadow->sortingOrder = 4;
    mTitleText->sortingOrder = 5;
    Pose(0.0);
}

void SplashAnimation::Pose(double t) {
    // 0.00-0.45 s: the board's tiles pop in, one after another.
    for (int i = 0; i < 9; ++i) {
        const int column = i % 3, row = 2 - i / 3;
        const float u = Span(t, 0.03 * i, 0.03 * i + 0.25);
        Transform& tr = mTiles[i]->GetTransform();
        tr.localPosition = CellCentre(column, row);
        const float s = u <= 0.0f ? 0.0f : EaseOutBack(u);
        tr.localScale = {s, s, 1.0f};
    }
    // 0.30-0.70 s: the obstacle drops onto the top middle square, the two pieces slide in from
    // the sides onto the middle row.
    {
        const float u = EaseOutCubic(Span(t, 0.30, 0.65));
        Vec3 at = CellCentre(1, 2);
        mObstacle->GetTransform().localPosition = {at.x, at.y + (1.0f - u) * 4.0f, 0.0f};
        mObstacleSprite->color.a = u;
    }
    const Vec3 left = CellCentre(0, 1), middle = CellCentre(1, 1), right = CellCentre(2, 1);
    const float slide = EaseOutCubic(Span(t, 0.32, 0.72));
    Vec3 jumper{Lerp(-4.0f, left.x, slide), left.y, 0.0f};
    float jumperScale = 1.0f;
    // 0.80-1.20 s: the left piece jumps over the middle one to the right square, rising and
    // growing along an arc, and lands with a small squash.
    const float jump = Span(t, 0.80, 1.20);
    if (jump > 0.0f) {
        const float e = EaseInOut(jump);
        jumper = {Lerp(left.x, right.x, e), left.y + 1.1f * std::sin(kPi * jump), 0.0f};
        jumperScale = 1.0f + 0.22f * std::sin(kPi * jump);
    }
    const float land = Span(t, 1.20, 1.40);
    float squashX = 1.0f, squashY = 1.0f;
    if (land > 0.0f && land < 1.0f) {
        const float k = 0.12f * std::sin(kPi * land);
        squashX = 1.0f + k;
        squashY = 1.0f - k;
    }
    mJumper->GetTransform().localPosition = jumper;
    mJumper->GetTransform().localScale = {jumperScale * squashX, jumperScale * squashY, 1.0f};

    // The piece jumped over loses its last health: from 0.95 s it shrinks and fades away.
    mJumped->GetTransform().localPosition = {Lerp(4.0f, middle.x, slide), middle.y, 0.0f};
    const float gone = EaseInOut(Span(t, 0.95, 1.30));
    const float s = 1.0f - 0.7f * gone;
    mJumped->GetTransform().localScale = {s, s, 1.0f};
    mJumpedSprite->color.a = 1.0f - gone;

    // 1.05-1.75 s: the title rises a little as it fades in; then everything holds.
    const float title = EaseOutCubic(Span(t, 1.05, 1.75));
    mTitle->GetTransform().localPosition = {0.0f, kTitleY - 0.35f * (1.0f - title), 0.0f};
    mTitleText->color = {1.0f, 0.82f, 0.16f, title};
    mTitleShadow->color = {0.0f, 0.0f, 0.0f, 0.55f * title};
}

} // namespace splashgen
