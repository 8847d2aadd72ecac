// Base of every view: the root object it shows and hides, and its open and close animations.
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "engine/AnimationPlayer.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/UIPage.h"
#include "ui/UIPopup.h"
#include "ui/UIType.h"

// The component sits on the view's top object; Root is normally that same object, so the
// "Close" event that ends a "close" clip on Root's player reaches this component.
// Main thread only.
class UIBase : public engine::Component {
public:
    static constexpr std::string_view anim_open = "open";
    static constexpr std::string_view anim_close = "close";
    // The animation event name a "close" clip ends with: it calls Close().
    static constexpr std::string_view kCloseEvent = "Close";

    // Set when the template is built.
    engine::Ref<engine::GameObject> Root;
    // Found on Root by OnCreate.
    engine::Ref<engine::AnimationPlayer> RootAnimator;
    UIType Type = UIType::Page;
    UIPopup PopupType = UIPopup::GameOver;
    UIPage PageType = UIPage::None;

    UIBase();

    // True: no "open"/"close" trigger, and a page switch closes the view at once.
    virtual bool disableDefaultAnim() const { return false; }
    // Called once by the UI manager after the view was made: finds the animation player on Root.
    virtual void OnCreate();
    // Shows Root on top of its siblings, then fires "open" unless disableDefaultAnim.
    virtual void Open();
    // Hides Root.
    virtual void Close();
    // Fires "close" unless disableDefaultAnim; the clip's end calls Close().
    virtual void CloseByAnim();
    // The control the keyboard and controller focus starts on when the view opens; nullptr:
    // the first in the view's order.
    virtual engine::GameObject* DefaultFocus() const { return nullptr; }
};
