// Zoom and pan of a board whose cells would be too small to press on a small screen: the wheel,
// a pinch or the + and - keys zoom, Shift with the arrow keys or two fingers pan, and the fit
// button brings the whole board back.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

class BoardRefit;

// Sits on the main camera, beside its BoardRefit (made by the first board's fit). Main thread only.
class BoardZoom : public engine::Component {
public:
    // A drawn cell smaller than this (pixels) can be zoomed, up to kZoomedCellPixels.
    static constexpr float kMinCellPixels = 44.0f;
    static constexpr float kZoomedCellPixels = 88.0f;
    // One wheel notch or key press zooms by this factor.
    static constexpr float kStepFactor = 1.25f;
    // One key press pans by this share of the shown board.
    static constexpr float kPanShare = 0.25f;
    static constexpr engine::KeyCode kZoomInKey = engine::KeyCode::Plus;
    static constexpr engine::KeyCode kZoomOutKey = engine::KeyCode::Minus;
    static constexpr engine::KeyCode kPanModifier = engine::KeyCode::Shift;

    // Set by the game scene: whether the board takes input now (the gameplay page, no popup
    // over it), and the fit button, shown only while zoomed (its click calls FitWhole).
    std::function<bool()> AcceptsInput;
    engine::Ref<engine::GameObject> FitButton;

    // The drawn cell's size in pixels at the whole-board view, and the most the board zooms.
    float FittedCellPixels() const;
    float MaxZoom() const;
    bool Zoomed() const;
    // Zooms by kStepFactor^steps about a screen point (pixels from the top left), clamped.
    void ZoomBy(float steps, engine::Vec2 screenPoint);
    // Moves what is shown by pixels (a drag of the board: the board follows the fingers).
    void PanBy(engine::Vec2 pixels);
    void FitWhole();
    // Pans a zoomed board the least that brings a world point (a cell's centre) a cell's
    // distance inside the board's free part of the screen: the keyboard's cursor stays in view.
    void Reveal(engine::Vec2 world);

    // The fit button under parent (the gameplay page), hidden; wiring its click is the caller's.
    static engine::GameObject* BuildFitButton(engine::GameObject* parent);

protected:
    void Update() override;

private:
    BoardRefit* Refit() const;
    void ShowFitButton();
};
