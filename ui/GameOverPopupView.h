// The plain game-over popup: the win word and the next button.
#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/render/TextLabel.h"
#include "ui/UIBase.h"

class GameOverPopupView : public UIBase {
public:
    // "NextBtn": the game decides between the next level and the end of the chapter.
    std::function<void()> OnNext;
    engine::Ref<engine::TextLabel> WinWordText;

    void Open() override;
    // Shown under the title; empty hides the line.
    void SetWinWord(std::string rWord);
    void NextGameBtn_OnClick();
};
