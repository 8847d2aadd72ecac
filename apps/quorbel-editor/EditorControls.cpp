// Mouse selection and quick keys of the editor.
// SPDX-License-Identifier: MIT
#include "apps/quorbel-editor/EditorControls.h"

#include <exception>

#include "apps/quorbel-editor/EditorTools.h"
#include "board/LevelEditorManager.h"
#include "board/LevelEditorSession.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"

namespace {
using engine::KeyCode;
// Once a frame, this asks for a redraw, polls the solver, and turns new key presses and the start
// of a pointer press into calls on the session. An exception from these calls becomes the
// session's message, so a refused edit does not end the frame loop.
constexpr KeyCode kKeys[] = {KeyCode::Num0, KeyCode::Num1, KeyCode::Num2, KeyCode::Num3,  KeyCode::O,  KeyCode::H,
                             KeyCode::T,    KeyCode::U,    KeyCode::Left, KeyCode::Right, KeyCode::Up, KeyCode::Down};
} // namespace

void EditorControls::Update() {
    // The editor's panel shows the solver's progress and the session's state: always drawn.
    engine::Engine::Current().RequestRedraw();
    // Comes before the session check, so the solver is polled even when no session is set.
    if (Tools) Tools->Poll();
    if (Session == nullptr) return;
    engine::Input& input = engine::Engine::Current().GetInput();
    try {
        for (KeyCode key : kKeys)
            if (input.GetKeyDown(key)) Session->ApplyKey(key);
        const bool held = input.PointerHeld();
        // Only the change from up to down selects, so dragging with the button held does not move
        // the selection.
        if (held && !mWasHeld) {
            engine::Camera* camera = engine::Camera::Main();
            engine::GameObject* parent = Session->Manager().GridParent.Get();
            if (camera && parent) {
                const engine::Vec2 world = camera->ScreenToWorld(input.PointerPosition());
                const auto& origin = parent->GetTransform().localPosition; // the editor keeps the board unrotated
                // SelectAt takes a point relative to the grid parent: world (3, 2) with the parent
                // at (1, 0.5) gives (2, 1.5).
                Session->SelectAt({world.x - origin.x, world.y - origin.y});
            }
        }
        mWasHeld = held;
    } catch (const std::exception& e) {
        Session->SetMessage(e.what());
    }
}
