// The plain hint overview popup: a title and the button that returns to the level.
#pragma once

#include <functional>

#include "ui/UIBase.h"

class TipOverviewView : public UIBase {
public:
    // Before the popup starts closing: the game resumes the level.
    std::function<void()> OnReturn;

    // "CloseBtn": resume, then close by animation.
    void ReturnBtn_OnClick();
};
