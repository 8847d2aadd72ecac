// A coach mark on the gameplay page: a short card of words and a ring around what it is about.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/render/Image.h"
#include "engine/render/Rect.h"
#include "ui/LocalizedLabel.h"

// Sits on an object stretched over the page. Nothing of it takes a press (its images are no
// raycast targets and labels take none), so the cell or button it rings is pressed through it.
// The card goes beside the ring on the side with more room, never over the ring. Main thread only.
class CoachMark : public engine::Component {
public:
    // Pixels of design size the ring lies outside what it rings.
    static constexpr float kRingMargin = 10.0f;
    static constexpr float kRingThickness = 8.0f;
    // Between the ring and the card.
    static constexpr float kCardGap = 24.0f;

    // Set when the template is built.
    engine::Ref<engine::GameObject> Card;
    engine::Ref<LocalizedLabel> Text;
    engine::Ref<engine::GameObject> Ring;
    // The ring's four sides: top, bottom, left, right.
    engine::Ref<engine::Image> Sides[4];
    // The card's size where there is room for it (design units); narrower beside a ring on a
    // wide screen.
    engine::Vec2 CardSize{820.0f, 200.0f};
    // The part of the page the card may use (canvas units): between the page's bars.
    float TopInset = 0.0f;
    float BottomInset = 0.0f;

    // Shows the card with the string table entry key and the ring around target. The card keeps
    // off keepClear (the whole board) where the page has room beside it, and off the ring
    // always. Canvas units.
    void Show(const std::string& key, engine::Rect target, engine::Rect keepClear);
    // Moves the ring (and the card with it) when what it rings has moved.
    void PointAt(engine::Rect target, engine::Rect keepClear);
    void Hide();
    bool IsShown() const;
    // The entry shown, or "" when hidden.
    const std::string& Key() const { return mKey; }
    const engine::Rect& Target() const { return mTarget; }
    const engine::Rect& KeepClear() const { return mKeepClear; }

protected:
    void Update() override;

private:
    void Place();
    std::string mKey;
    engine::Rect mTarget;
    engine::Rect mKeepClear;
    float mPulse = 0.0f;
};
