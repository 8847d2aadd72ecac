// The plain hint detail popup: shows the watch-board button while it is fully open.
#pragma once

#include "ui/UIBase.h"

class TipDetailView : public UIBase {
public:
    TipDetailView();

    // "CloseBtn": close by animation; the overview below stays open.
    void ReturnBtn_OnClick();
    void OpenEnd_Anim();
    void CloseStart_Anim();
};
