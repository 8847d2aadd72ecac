// Shows the keyboard's or the controller's words, whichever was used last.
// SPDX-License-Identifier: MIT
#include "ui/ControlsPrompt.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "ui/LocalizedLabel.h"

// Polls the last used input device each frame and turns it into the label's visibility and text
// key; a pointer hides the label and leaves its key alone.
void ControlsPrompt::Update() {
    LocalizedLabel* label = Label.Get();
    if (label == nullptr) return;
    const engine::InputDevice device = engine::Engine::Current().GetInput().LastDevice();
    const bool shown = device != engine::InputDevice::Pointer;
    if (label->gameObject().ActiveSelf() != shown) label->gameObject().SetActive(shown);
    if (!shown) return;
    const char* key = device == engine::InputDevice::Pad ? kPadKey : kKeysKey;
    // Refreshes only when the device kind has changed the key, not on each frame.
    if (label->key != key) {
        label->key = key;
        label->Refresh();
    }
}
