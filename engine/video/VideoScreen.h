// Builds a full-screen video view: a canvas over everything, a black backdrop and the picture
// fitted inside it with its aspect kept, played by a video player on the canvas object.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace engine {

class GameObject;
class VideoPlayer;

class VideoScreen {
public:
    static constexpr int kSortingOrder = 1000;

    // A new object named name (under parent, else a scene root) with the canvas and the player;
    // children "Backdrop" and "Picture". The picture stays hidden until the first frame.
    static VideoPlayer* Create(std::string name, GameObject* parent = nullptr);
};

} // namespace engine
