// The starry sky behind the main menu: stars that twinkle, drift slowly across and wrap round,
// a few bright ones with a soft glow, drawn as one batch of point sprites. It settles to a still
// picture when the player has left the menu alone for a while, and wakes on the next input.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Vec2.h"

namespace engine {
class PointSprites;
}

class StarrySky : public engine::Component {
public:
    static constexpr int kStarCount = 150;
    // Fraction of the sky per second: the nearest stars cross a tall screen in about 3 minutes.
    static constexpr engine::Vec2 kDrift{0.0040f, -0.0016f};

    // A full-screen sky object (inactive; the effects manager shows it) under parent.
    static engine::GameObject* Create(engine::GameObject* parent = nullptr, std::uint32_t seed = 7);

    std::uint32_t seed = 7;
    engine::PointSprites* Points = nullptr;
    // Reduced motion: one still picture, no drift and no twinkle, and no redraws for it.
    bool still = false;

    // How long the sky twinkles after it is shown and after the last input or resize, in
    // seconds of frame time; then it slows to a still picture over kSettleSeconds and asks for
    // no redraws until woken. Waking brings it back to full pace over kWakeSeconds.
    static constexpr double kLivelySeconds = 25.0;
    static constexpr double kSettleSeconds = 2.5;
    static constexpr double kWakeSeconds = 0.6;

    // Moves the stars on by dt seconds of the sky's own clock and sets their brightness.
    void Advance(float dt);
    double Clock() const { return mTime; }
    // How fast the sky's clock runs against frame time: 1 twinkling, 0 still.
    double Pace() const { return mPace; }
    bool Still() const { return mPace == 0.0; }
    // Twinkling again from now: input, a resize, the sky shown.
    void Wake();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Star {
        engine::Vec2 home;   // where it starts, 0..1
        float depth;         // 0.3 far .. 1 near: nearer stars are bigger, brighter and faster
        float brightness;    // resting alpha
        float twinkleRate;   // radians per second
        float phase;
        float size;          // design pixels
    };
    static constexpr double kRedrawSeconds = 1.0 / 12.0;
    std::vector<Star> mStars;
    double mTime = 0.0;
    double mShownTime = -1.0; // the clock when a redraw was last asked for
    double mPace = 1.0;
    double mQuiet = 0.0; // frame time since the last wake-up
    std::uint64_t mInputSeen = 0;
    int mScreenWidth = 0, mScreenHeight = 0;
};
