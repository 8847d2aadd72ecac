// The splash clip's scene: a small board whose pieces slide in and one jumps over the other,
// then the game's title fades in. Built from the game's own sprites in the running engine and
// posed for any moment of the clip.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>

namespace engine {
class GameObject;
class SpriteRenderer;
class WorldText;
} // namespace engine

namespace splashgen {

class SplashAnimation {
public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;
    static constexpr int kFramesPerSecond = 30;
    static constexpr int kFrameCount = 60;

    // Builds the scene in the current engine's active scene; sets the screen to the clip's size.
    SplashAnimation();
    // Places everything as it is t seconds into the clip.
    void Pose(double t);

private:
    std::array<engine::GameObject*, 9> mTiles{};
    engine::GameObject* mObstacle = nullptr;
    engine::GameObject* mJumper = nullptr;
    engine::GameObject* mJumped = nullptr;
    engine::SpriteRenderer* mObstacleSprite = nullptr;
    engine::SpriteRenderer* mJumpedSprite = nullptr;
    engine::GameObject* mTitle = nullptr;
    engine::WorldText* mTitleText = nullptr;
    engine::WorldText* mTitleShadow = nullptr;
};

} // namespace splashgen
