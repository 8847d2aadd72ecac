// A label that follows the selected language.
// SPDX-License-Identifier: MIT
#include "ui/LocalizedLabel.h"

#include "media/LocalizationManager.h"

// Looks the key up in the system texts and writes the result to the label, on enable and at each
// language change while enabled. OnEnable subscribes and OnDisable unsubscribes.
void LocalizedLabel::Refresh() {
    engine::TextLabel* text = label.Get();
    if (!text) return;
    std::string value;
    if (const LocalizationManager* texts = LocalizationManager::Instance())
        value = texts->GetLocalizedString_SystemTx(key);
    text->SetText(value.empty() ? key : value);
}

void LocalizedLabel::OnEnable() {
    Refresh();
    if (LocalizationManager* texts = LocalizationManager::Instance()) {
        engine::Ref<LocalizedLabel> self(this);
        // Holds a Ref, not a bare this, so a call after the component is gone does nothing.
        mSubscription = texts->ELocalizationChanged.Add([self] {
            if (LocalizedLabel* me = self.Get()) me->Refresh();
        });
    }
}

void LocalizedLabel::OnDisable() {
    if (mSubscription == 0) return;
    if (LocalizationManager* texts = LocalizationManager::Instance()) texts->ELocalizationChanged.Remove(mSubscription);
    mSubscription = 0;
}
