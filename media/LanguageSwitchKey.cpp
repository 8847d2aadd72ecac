// The language key.
// SPDX-License-Identifier: MIT
#include "media/LanguageSwitchKey.h"

#include "engine/Engine.h"
#include "engine/localization/Localization.h"

// On an update where the key went down, asks Localization to select the next locale.
void LanguageSwitchKey::Update() {
    if (engine::Engine::Current().GetInput().GetKeyDown(key)) engine::Localization::SelectNextLocale();
}
