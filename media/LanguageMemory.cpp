// Writes the settings file when the selected language changes.
// SPDX-License-Identifier: MIT
#include "media/LanguageMemory.h"

#include "media/LanguageSetting.h"

// Saves the locale code on each change while enabled; a nonzero subscription id means a handler is
// registered, so a repeated enable adds no second one.
void LanguageMemory::OnEnable() {
    if (mSubscription != 0) return;
    mSubscription = engine::Localization::AddSelectedLocaleChanged([](const engine::LocaleInfo& locale) {
        LanguageSetting::Save(LanguageSetting::FilePath(), locale.code);
    });
}

void LanguageMemory::OnDisable() {
    if (mSubscription != 0) engine::Localization::RemoveSelectedLocaleChanged(mSubscription);
    // Zero lets the next OnEnable subscribe again.
    mSubscription = 0;
}
