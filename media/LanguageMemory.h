// Remembers each change of language in the settings file, so the next run starts in it.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"
#include "engine/localization/Localization.h"

// Lives in the game scene beside the language key. Main thread only.
class LanguageMemory : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Localization::HandlerId mSubscription = 0;
};
