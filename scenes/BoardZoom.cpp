// The board's zoom and pan, and the fit button.
// SPDX-License-Identifier: MIT
#include "scenes/BoardZoom.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "scenes/BoardCamera.h"
#include "scenes/BoardRefit.h"
#include "ui/ViewWidgets.h"

// Turns wheel, pinch and key input into a zoom and pan of the board. The zoom state is not kept
// here but in the BoardRefit on the same object: a change writes its zoom or pan and calls
// ApplyZoom, which limits both and moves the camera. Update first drops a zoom the current board
// no longer allows, then syncs the fit button, then reads input. Without a BoardRefit the methods
// do nothing or report an unzoomed board.
BoardRefit* BoardZoom::Refit() const { return gameObject().GetComponent<BoardRefit>(); }

float BoardZoom::FittedCellPixels() const {
    const BoardRefit* refit = Refit();
    return refit ? refit->cellSize * refit->FittedPixelsPerUnit() : kMinCellPixels;
}

// Cells of 44 pixels or more give 1, so no zoom. Smaller ones may grow to 88: a 20-pixel cell
// gives 88 / 20 = 4.4. The zero check keeps the division valid.
float BoardZoom::MaxZoom() const {
    const float cell = FittedCellPixels();
    if (cell >= kMinCellPixels || cell <= 0.0f) return 1.0f;
    return kZoomedCellPixels / cell;
}

bool BoardZoom::Zoomed() const {
    const BoardRefit* refit = Refit();
    // The small tolerance keeps rounding near 1 from counting as a zoom.
    return refit != nullptr && refit->zoom > 1.0001f;
}

void BoardZoom::ZoomBy(float steps, engine::Vec2 screenPoint) {
    BoardRefit* refit = Refit();
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (refit == nullptr || camera == nullptr) return;
    const float before = refit->zoom;
    // Steps multiply, so each feels equal at any zoom: from 1, two steps give 1.5625, and minus
    // two lead back.
    const float after = std::clamp(before * std::pow(kStepFactor, steps), 1.0f, MaxZoom());
    if (after == before) return;
    // The point under the pointer stays under it.
    const engine::Vec2 held = camera->ScreenToWorld(screenPoint);
    refit->zoom = after;
    // Applied once with the old pan so that the camera can tell where the point lands at the new
    // zoom. The drift is then added to the pan and applied again; that second pass may still clamp
    // it at the board's edge.
    refit->ApplyZoom();
    const engine::Vec2 now = camera->ScreenToWorld(screenPoint);
    refit->pan = {refit->pan.x + held.x - now.x, refit->pan.y + held.y - now.y};
    refit->ApplyZoom();
    ShowFitButton();
}

void BoardZoom::PanBy(engine::Vec2 pixels) {
    BoardRefit* refit = Refit();
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (refit == nullptr || camera == nullptr || !Zoomed()) return;
    const float ppu = camera->PixelsPerUnit();
    // The board follows the fingers: the view moves the other way (screen y grows downwards).
    refit->pan = {refit->pan.x - pixels.x / ppu, refit->pan.y + pixels.y / ppu};
    refit->ApplyZoom();
}

void BoardZoom::FitWhole() {
    if (BoardRefit* refit = Refit()) {
        refit->zoom = 1.0f;
        refit->pan = {};
        refit->ApplyZoom();
    }
    ShowFitButton();
}

void BoardZoom::Reveal(engine::Vec2 world) {
    BoardRefit* refit = Refit();
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (refit == nullptr || camera == nullptr || !Zoomed()) return;
    const engine::Vec2 at = camera->WorldToScreen(world);
    // Scales with the zoom, since PixelsPerUnit is the camera's current value, not the fitted one.
    const float keep = refit->pitch * camera->PixelsPerUnit(); // a cell's room from the edges
    const BoardCamera::Insets bars = BoardCamera::BarInsets(
        {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())});
    const float left = bars.left + keep, right = engine::Screen::Width() - bars.right - keep;
    const float top = bars.top + keep, bottom = engine::Screen::Height() - bars.bottom - keep;
    engine::Vec2 move{};
    // With the left limit at 80, a cell at 30 gives a move of +50, which PanBy takes as a drag to
    // the right.
    if (at.x < left)
        move.x = left - at.x;
    else if (at.x > right)
        move.x = right - at.x;
    if (at.y < top)
        move.y = top - at.y;
    else if (at.y > bottom)
        move.y = bottom - at.y;
    if (move.x != 0.0f || move.y != 0.0f) PanBy(move);
}

void BoardZoom::ShowFitButton() {
    engine::GameObject* button = FitButton.Get();
    if (button != nullptr && button->ActiveSelf() != Zoomed()) button->SetActive(Zoomed());
}

void BoardZoom::Update() {
    // A new board (or a screen where the cells are large enough) is seen whole: no fit button.
    if (MaxZoom() <= 1.0f && Zoomed()) FitWhole();
    // Runs before the input check, so the button stays right while a popup blocks input.
    ShowFitButton();
    // An unset AcceptsInput means input is taken.
    if (AcceptsInput && !AcceptsInput()) return;
    const engine::Input& input = engine::Engine::Current().GetInput();
    const engine::Vec2 middle{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f};
    if (input.ZoomSteps() != 0.0f) ZoomBy(input.ZoomSteps(), input.ZoomPoint());
    if (input.PanPixels().x != 0.0f || input.PanPixels().y != 0.0f) PanBy(input.PanPixels());
    if (input.GetKeyDown(kZoomInKey)) ZoomBy(1.0f, middle);
    if (input.GetKeyDown(kZoomOutKey)) ZoomBy(-1.0f, middle);
    if (input.GetKey(kPanModifier)) {
        // A quarter of the screen's shorter side: 270 pixels on 1080 by 1920.
        const float step = kPanShare * std::min(middle.x, middle.y) * 2.0f;
        // Left drags the board right, which brings its left part into view.
        if (input.GetKeyDown(engine::KeyCode::Left)) PanBy({step, 0.0f});
        if (input.GetKeyDown(engine::KeyCode::Right)) PanBy({-step, 0.0f});
        if (input.GetKeyDown(engine::KeyCode::Up)) PanBy({0.0f, step});
        if (input.GetKeyDown(engine::KeyCode::Down)) PanBy({0.0f, -step});
    }
}

engine::GameObject* BoardZoom::BuildFitButton(engine::GameObject* parent) {
    // Above the bottom bar at the right, clear of the board's middle.
    engine::Button* button =
        ViewWidgets::LabelledButton(parent, "FitBtn", "gameplay_fitboard", {1.0f, 0.0f}, {-170, 290}, {300, 120});
    button->gameObject().Find("Text")->GetComponent<engine::TextLabel>()->fontSize = 40.0f;
    button->gameObject().SetActive(false);
    return &button->gameObject();
}
