// The jump count on the gameplay page.
// SPDX-License-Identifier: MIT
#include "ui/JumpCountLabel.h"

#include <string>

#include "media/LocalizationManager.h"

std::string JumpCountLabel::TextFor(int jumps) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    std::string text = texts ? texts->GetLocalizedString_SystemTx(kTextKey) : std::string("{0}");
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(jumps));
    return text;
}

void JumpCountLabel::Update() {
    if (mSubscription == 0) {
        if (LocalizationManager* texts = LocalizationManager::Instance()) {
            engine::Ref<JumpCountLabel> self(this);
            mSubscription = texts->ELocalizationChanged.Add([self] {
                if (JumpCountLabel* me = self.Get()) me->mLanguageChanged = true;
            });
        }
    }
    const int jumps = ReadJumps ? ReadJumps() : -1;
    if (jumps == mShown && !mLanguageChanged) return;
    mShown = jumps;
    mLanguageChanged = false;
    if (engine::TextLabel* label = Label.Get()) label->SetText(jumps < 0 ? std::string() : TextFor(jumps));
}

void JumpCountLabel::OnDestroy() {
    if (mSubscription == 0) return;
    if (LocalizationManager* texts = LocalizationManager::Instance()) texts->ELocalizationChanged.Remove(mSubscription);
    mSubscription = 0;
}
