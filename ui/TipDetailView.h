// The plain hint detail popup: shows the watch-board button while it is fully open.
#pragma once

#include "ui/UIBase.h"

class TipDetailView : public UIBase {
public:
    TipDetailView();

    // Also hides the watch-board button, so a detail closed without its animation does not
    // leave the button behind.
    void Close() override;

    // "CloseBtn": close by animation; the overview below stays open.
    void ReturnBtn_OnClick();
    void OpenEnd_Anim();
    void CloseStart_Anim();
};
