// The per-locale font component.
// SPDX-License-Identifier: MIT
#include "media/LocalizeTextFontEvent.h"

#include "engine/Ref.h"

// Raises the font event on enabling, since the subscription only reports later changes, and again
// at each locale change until disabled. A label bound by AddLabel gets its font at the next raise,
// not when it is added.
void LocalizeTextFontEvent::OnEnable() {
    mSubscription =
        engine::Localization::AddSelectedLocaleChanged([this](const engine::LocaleInfo& locale) { Raise(locale); });
    Raise(engine::Localization::SelectedLocale());
}

void LocalizeTextFontEvent::OnDisable() {
    engine::Localization::RemoveSelectedLocaleChanged(mSubscription);
    mSubscription = 0;
}

void LocalizeTextFontEvent::Raise(const engine::LocaleInfo& locale) {
    onUpdateAsset.Invoke(localizedTextFont.FontFor(locale));
}

void LocalizeTextFontEvent::AddLabel(engine::TextLabel* rLabel) {
    // Holds a Ref instead of the raw pointer, so a label that is gone is skipped.
    onUpdateAsset.AddListener([label = engine::Ref<engine::TextLabel>(rLabel)](const std::string& rFont) {
        if (auto* l = label.Get()) l->fontFamily = rFont;
    });
}
