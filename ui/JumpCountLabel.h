// The gameplay page's count of the jumps made in the game now played, kept up to date.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/TextLabel.h"
#include "media/LocalizationChangedEvent.h"

// Sits on its label. Each frame it reads the count and writes the text only when the count or
// the language changed, so a waiting board asks for no new pictures.
class JumpCountLabel : public engine::Component {
public:
    // The system text of the line; "{0}" stands for the count.
    static constexpr const char* kTextKey = "gameplay_jumps";
    // The line with a target: "{1}" stands for the fewest jumps that win.
    static constexpr const char* kTargetTextKey = "gameplay_jumps_target";

    // The jumps made now (undone ones not counted); below 0: no game, the label is left empty.
    // The game layer fills it.
    std::function<int()> ReadJumps;
    // The board's target, its proven fewest jumps, shown beside the count; 0 or empty: none.
    std::function<int()> ReadTarget;
    engine::Ref<engine::TextLabel> Label;

    // The line for a count in the language of the moment.
    static std::string TextFor(int jumps, int target = 0);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    int mShown = -2;
    int mShownTarget = 0;
    bool mLanguageChanged = false;
    LocalizationChangedEvent::HandlerId mSubscription = 0;
};
