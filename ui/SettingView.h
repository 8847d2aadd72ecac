// The plain settings page: a title and the close button that goes back.
#pragma once

#include "ui/UIBase.h"

class SettingView : public UIBase {
public:
    void Open() override;
    // "CloseBtn": back to the page before.
    void CloseBtn_OnClick();
};
