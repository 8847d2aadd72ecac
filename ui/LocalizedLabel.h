// Keeps a text label showing one system-text entry in the selected language.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/TextLabel.h"
#include "media/LocalizationChangedEvent.h"

// Sits next to the label. The text is read each time the label is shown and whenever the
// language changes; an entry the table lacks (or no table at all) shows the entry name, so a
// missing text is visible rather than blank.
class LocalizedLabel : public engine::Component {
public:
    std::string key;
    engine::Ref<engine::TextLabel> label;

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LocalizationChangedEvent::HandlerId mSubscription = 0;
};
