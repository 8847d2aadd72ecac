// The padding of a view element kept to the screen's safe area.
#include "engine/render/SafeAreaFit.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"

namespace engine {

// Turns the screen-pixel margins around the safe area into canvas units by dividing by the scale.
void SafeAreaFit::DesignInsets(float scale, Vec2& lowerLeft, Vec2& upperRight) {
    const Rect safe = Screen::SafeArea();
    // A zero or negative scale counts as 1, which keeps the divisions below finite and their
    // results non-negative.
    const float s = scale > 0.0f ? scale : 1.0f;
    lowerLeft = {std::max(0.0f, safe.x) / s, std::max(0.0f, safe.y) / s};
    // With a screen width of 1080, a safe XMax of 1000 and scale 2, the right inset is 40; a safe
    // area reaching past the edge gives 0.
    upperRight = {std::max(0.0f, static_cast<float>(Screen::Width()) - safe.XMax()) / s,
                  std::max(0.0f, static_cast<float>(Screen::Height()) - safe.YMax()) / s};
}

void SafeAreaFit::Awake() {
    mRect = gameObject().GetComponent<RectTransform>();
    if (!mRect) mRect = gameObject().AddComponent<RectTransform>();
    Apply();
}

void SafeAreaFit::OnEnable() { Apply(); }
// Polling picks up changes to the safe area, screen size or canvas scale.
void SafeAreaFit::Update() { Apply(); }

void SafeAreaFit::Apply() {
    if (!mRect) return;
    const Canvas* canvas = mRect->GetCanvas();
    Vec2 lowerLeft, upperRight;
    DesignInsets(canvas ? canvas->ScaleFactor() : 1.0f, lowerLeft, upperRight);
    // Without this exit, every Update within a frame would request another redraw.
    if (mRect->paddingMin == lowerLeft && mRect->paddingMax == upperRight) return;
    mRect->paddingMin = lowerLeft;
    mRect->paddingMax = upperRight;
    // Set from an Update, which the frame loop cannot see: the picture changed.
    if (Engine* engine = Engine::TryCurrent(); engine && engine->InFrame()) engine->RequestRedraw();
}

} // namespace engine
