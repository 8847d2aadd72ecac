// Keeps the children of a full-screen view element clear of the screen's notches and system
// bars: the element's padding follows the safe area's insets (converted to design pixels by its
// canvas's scale), while the element and its own backdrop still cover the screen to its edges.
#pragma once

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace engine {

class RectTransform;

class SafeAreaFit : public Component {
public:
    // The insets now at this canvas scale, in design pixels: lower-left (left, bottom) and
    // upper-right (right, top), each 0 or more.
    static void DesignInsets(float scale, Vec2& lowerLeft, Vec2& upperRight);
    // Sets the element's padding for the current safe area (done every frame).
    void Apply();

protected:
    void Awake() override;
    // Before the view's own components lay out what they show (it comes first on the object).
    void OnEnable() override;
    void Update() override;

private:
    RectTransform* mRect = nullptr;
};

} // namespace engine
