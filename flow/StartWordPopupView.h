// The start-word popup: the level's opening story text, spoken once while play waits.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/render/TextLabel.h"
#include "ui/UIBase.h"

// Its "speak" clip shows the word and ends by closing the popup; play is paused meanwhile.
class StartWordPopupView : public UIBase {
public:
    static constexpr std::string_view animparam_speak = "speak";
    // The animation event the "speak" clip ends with.
    static constexpr std::string_view kAnimFinishEvent = "StartWord_AnimFinish";

    // Set when the template is built.
    engine::Ref<engine::TextLabel> StartWordText;
    // The localized start word, given just before the popup opens.
    std::string StartWord;

    StartWordPopupView();

    bool disableDefaultAnim() const override { return true; }
    // Pauses play and the random words, shows the word and fires "speak".
    void Open() override;
    // Hides the popup and resumes play and the random words (from the first), unless the
    // player has left the level meanwhile (the settings page or the level select closed it).
    void Close() override;
    // The end of "speak": closes the popup through the UI manager.
    void StartWord_AnimFinish();
    // "CloseBtn" over the whole card: a tap on the word ends the speech early.
    void SpeakBtn_OnClick();
};
