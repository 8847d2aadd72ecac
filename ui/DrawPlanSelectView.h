// The yes/no prompt that offers a board's colouring plan as a hint: its question and answers.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/render/TextLabel.h"
#include "ui/UIBase.h"

// Registered with no page or popup kind; the scene holds it. Its texts are system-text entry
// names (the board's prompt texts), shown in the selected language.
class DrawPlanSelectView : public UIBase {
public:
    // The board's prompt texts, as the board's DyeSelectInfo holds them.
    struct DyeSelectTexts {
        std::string Question;
        std::string Yes;
        std::string No;
    };

    // Set with the scene: the board's prompt and the three labels.
    DyeSelectTexts mDyeSelectInfo;
    engine::Ref<engine::TextLabel> QuestionText;
    engine::Ref<engine::TextLabel> YesText;
    engine::Ref<engine::TextLabel> NoText;

    // Shows the three texts, then opens.
    void Open() override;
    // Closes at once (no close clip).
    void Close() override;
    // What the answers do is not settled: both do nothing.
    void YesBtn_OnClick() {}
    void NoBtn_OnClick() {}
};
