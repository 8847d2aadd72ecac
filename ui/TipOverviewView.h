// The plain hint overview popup: a title and the button that returns to the level.
#pragma once

#include <functional>

#include "ui/UIBase.h"

class TipOverviewView : public UIBase {
public:
    // Before the popup starts closing: the game resumes the level.
    std::function<void()> OnReturn;
    // Random-words hook: true when the overview opens (the words stop), false after its return
    // button has resumed the level and started the close (the words start again).
    std::function<void(bool bPause)> OnPlayRandomWords;

    void Open() override;
    // "CloseBtn": resume, close by animation, then the random words again.
    void ReturnBtn_OnClick();
};
