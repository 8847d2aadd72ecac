// The plain studio popup: a few lines about the makers and a close button.
// SPDX-License-Identifier: MIT
#pragma once

#include "ui/UIBase.h"

class StudioPopupView : public UIBase {
public:
    // "CloseBtn": close by animation.
    void CloseBtn_OnClick();
};
