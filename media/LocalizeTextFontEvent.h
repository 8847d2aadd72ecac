// Puts the selected locale's font on text labels: raises its font event when enabled and after
// each change of locale.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"
#include "engine/render/TextLabel.h"
#include "engine/localization/Localization.h"
#include "media/FontChangedEvent.h"
#include "media/LocalizedTextFont.h"

class LocalizeTextFontEvent : public engine::Component {
public:
    LocalizedTextFont localizedTextFont;
    FontChangedEvent onUpdateAsset;

    // Binds a listener that puts the font on the label (while the label lives).
    void AddLabel(engine::TextLabel* rLabel);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Raise(const engine::LocaleInfo& locale);

    engine::Localization::HandlerId mSubscription = 0;
};
