// The full-screen video view builder.
// SPDX-License-Identifier: MIT
#include "engine/video/VideoScreen.h"

#include "engine/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

VideoPlayer* VideoScreen::Create(std::string name, GameObject* parent) {
    GameObject* root = GameObject::Create(std::move(name), parent);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root->AddComponent<RectTransform>()->StretchToParent();

    GameObject* backdrop = GameObject::Create("Backdrop", root);
    backdrop->AddComponent<RectTransform>()->StretchToParent();
    auto* fill = backdrop->AddComponent<Image>();
    fill->color = Color::Black();

    GameObject* picture = GameObject::Create("Picture", root);
    picture->AddComponent<RectTransform>()->StretchToParent();
    auto* image = picture->AddComponent<Image>();
    // A 4:3 clip on a 16:9 screen leaves a strip at each side, where the black backdrop shows.
    image->preserveAspect = true;
    image->raycastTarget = false;
    image->SetEnabled(false); // without a sprite an image is a plain white fill

    // The player sits on the root and reaches the image through targetImage. Its ShowCurrentFrame
    // sets the sprite and enables the image once Play has decoded a frame; if the clip cannot be
    // read, the picture stays disabled.
    auto* player = root->AddComponent<VideoPlayer>();
    player->targetImage = image;
    return player;
}

} // namespace engine
