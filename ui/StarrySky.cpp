// The starry sky's stars and their routine.
// SPDX-License-Identifier: MIT
#include "ui/StarrySky.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/PointSprites.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"

namespace {
// A small deterministic generator, so the same seed gives the same sky on every machine.
struct Noise {
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        std::uint32_t h = state ^ (state >> 15);
        h *= 2246822519u;
        h ^= h >> 13;
        return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
    }
};

// A round glow with a bright core and a faint four-pointed flare; made once and shared.
std::shared_ptr<engine::Sprite> StarSprite() {
    static std::weak_ptr<engine::Sprite> shared;
    if (auto existing = shared.lock()) return existing;
    constexpr int n = 32;
    engine::PixelBuffer pixels(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f) / n * 2.0f - 1.0f, dy = (y + 0.5f) / n * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            float a = std::exp(-r * r * 10.0f) + 0.14f * std::exp(-r * r * 2.5f);
            const float flare = std::max(std::exp(-std::fabs(dx) * 24.0f), std::exp(-std::fabs(dy) * 24.0f));
            a += 0.45f * flare * std::max(0.0f, 1.0f - r);
            const auto v = static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
            std::uint8_t* px = &pixels.rgba[(static_cast<std::size_t>(y) * n + x) * 4];
            px[0] = px[1] = px[2] = 255;
            px[3] = v;
        }
    auto sprite = engine::Sprite::FromPixels(std::move(pixels), static_cast<float>(n), "star");
    shared = sprite;
    return sprite;
}

float Wrap(float v) { return v - std::floor(v); }

// Slow at both ends, so the stars glide to a stop and glide off again.
double Ease(double p) { return p * p * (3.0 - 2.0 * p); }
} // namespace

engine::GameObject* StarrySky::Create(engine::GameObject* parent, std::uint32_t seed) {
    engine::GameObject* object = engine::GameObject::Create("Star_vfx", parent);
    object->SetActive(false);
    object->AddComponent<engine::RectTransform>()->StretchToParent();
    auto* points = object->AddComponent<engine::PointSprites>();
    points->sprite = StarSprite();
    auto* sky = object->AddComponent<StarrySky>();
    sky->seed = seed;
    sky->Points = points;
    return object;
}

void StarrySky::Awake() {
    if (Points == nullptr) Points = gameObject().GetComponent<engine::PointSprites>();
    Noise noise{seed * 2654435761u + 1u};
    mStars.clear();
    mStars.reserve(kStarCount);
    for (int i = 0; i < kStarCount; ++i) {
        Star s{};
        s.home = {noise.Next(), noise.Next()};
        const float near = noise.Next();
        s.depth = 0.3f + 0.7f * near * near; // mostly far, small stars
        s.brightness = 0.35f + 0.6f * s.depth;
        s.twinkleRate = 1.2f + 3.0f * noise.Next();
        s.phase = 6.2831853f * noise.Next();
        s.size = 10.0f + 18.0f * s.depth * s.depth + (noise.Next() < 0.06f ? 20.0f : 0.0f);
        mStars.push_back(s);
    }
    if (Points) Points->points.assign(mStars.size(), {});
    Advance(0.0f);
}

void StarrySky::OnEnable() {
    // Shown afresh (the menu opened): twinkling at once, nothing was on screen to ease from.
    mPace = 1.0;
    Wake();
}

void StarrySky::Wake() {
    mQuiet = 0.0;
    if (engine::Engine* current = engine::Engine::TryCurrent()) mInputSeen = current->GetInput().DeliveredCount();
    mScreenWidth = engine::Screen::Width();
    mScreenHeight = engine::Screen::Height();
}

void StarrySky::Update() {
    const double dt = engine::Time::deltaTime();
    if (dt <= 0.0) return; // time stands still: nothing moves, nothing to draw, no quiet time passes
    engine::Engine& current = engine::Engine::Current();
    if (still) {
        if (mPace != 0.0) { // drawn once where the stars are, then left alone
            mPace = 0.0;
            mShownTime = mTime;
            current.RequestRedraw();
        }
        return;
    }
    if (current.GetInput().DeliveredCount() != mInputSeen || engine::Screen::Width() != mScreenWidth ||
        engine::Screen::Height() != mScreenHeight)
        Wake();
    mQuiet += dt;
    const double target = mQuiet < kLivelySeconds ? 1.0 : 0.0;
    if (mPace == target && target == 0.0) return; // still: the last picture stays on screen
    if (mPace < target)
        mPace = std::min(target, mPace + dt / kWakeSeconds);
    else if (mPace > target)
        mPace = std::max(target, mPace - dt / kSettleSeconds);
    Advance(static_cast<float>(dt * Ease(mPace)));
    // The stars move slowly: a dozen pictures a second keep them smooth, and the menu waiting
    // for the player does not redraw at the full frame rate for them. The still picture is
    // drawn once more where the stars stopped.
    if (mTime - mShownTime >= kRedrawSeconds || mTime < mShownTime || (mPace == 0.0 && mTime != mShownTime)) {
        mShownTime = mTime;
        current.RequestRedraw();
    }
    // An idle window sleeps until it is woken: wake it for the next picture (later while slowing).
    const double ease = Ease(mPace);
    const double skyLeft = std::max(0.0, kRedrawSeconds - (mTime - mShownTime));
    current.WakeIn(ease > 1e-3 ? std::min(skyLeft / ease, kSettleSeconds) : kRedrawSeconds);
}

void StarrySky::Advance(float dt) {
    mTime += dt;
    if (Points == nullptr) return;
    Points->points.resize(mStars.size());
    const float t = static_cast<float>(mTime);
    for (std::size_t i = 0; i < mStars.size(); ++i) {
        const Star& s = mStars[i];
        engine::PointSprites::Point& p = Points->points[i];
        p.at = {Wrap(s.home.x + kDrift.x * s.depth * t), Wrap(s.home.y + kDrift.y * s.depth * t)};
        // Two waves at unrelated rates: a gentle shimmer with now and then a deeper dip.
        const float wave = 0.5f + 0.5f * std::sin(s.phase + s.twinkleRate * t);
        const float slow = 0.5f + 0.5f * std::sin(s.phase * 1.7f + s.twinkleRate * 0.37f * t);
        const float twinkle = 0.45f + 0.55f * wave * (0.6f + 0.4f * slow);
        p.size = s.size * (0.85f + 0.15f * wave);
        // Near stars a little warm, far ones a little blue.
        p.color = {0.80f + 0.20f * s.depth, 0.86f + 0.10f * s.depth, 1.0f, s.brightness * twinkle};
    }
}
