// The language key.
#include "media/LanguageSwitchKey.h"

#include "engine/Engine.h"
#include "engine/localization/Localization.h"

// Checks the key on each Update and selects the next locale on a press.
void LanguageSwitchKey::Update() {
    if (engine::Engine::Current().GetInput().GetKeyDown(key)) engine::Localization::SelectNextLocale();
}
