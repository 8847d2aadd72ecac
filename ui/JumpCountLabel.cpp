// The jump count on the gameplay page.
// SPDX-License-Identifier: MIT
#include "ui/JumpCountLabel.h"

#include <string>

#include "media/LocalizationManager.h"

// Polls the jump count and target each frame and rewrites the label only when a number or the
// language changed. Update subscribes to locale changes as soon as a localization manager exists;
// the handler merely raises a flag that the next Update consumes, and OnDestroy removes the
// subscription.
std::string JumpCountLabel::TextFor(int jumps, int target) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    const char* key = target > 0 ? kTargetTextKey : kTextKey;
    std::string text = texts ? texts->GetLocalizedString_SystemTx(key) : std::string(target > 0 ? "{0}/{1}" : "{0}");
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(jumps));
    if (const std::size_t at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, std::to_string(target));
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
    // An unfilled count hook reads as -1, which blanks the label. mShown starts at -2, so the
    // first frame differs from it and writes.
    const int jumps = ReadJumps ? ReadJumps() : -1;
    const int target = ReadTarget ? ReadTarget() : 0;
    if (jumps == mShown && target == mShownTarget && !mLanguageChanged) return;
    mShown = jumps;
    mShownTarget = target;
    mLanguageChanged = false;
    if (engine::TextLabel* label = Label.Get()) label->SetText(jumps < 0 ? std::string() : TextFor(jumps, target));
}

void JumpCountLabel::OnDestroy() {
    // Zero means never subscribed, the same test Update uses before it subscribes.
    if (mSubscription == 0) return;
    if (LocalizationManager* texts = LocalizationManager::Instance()) texts->ELocalizationChanged.Remove(mSubscription);
    mSubscription = 0;
}
