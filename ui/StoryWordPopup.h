// Shared body of the two story-word popups: a text, and a close button that closes the popup.
#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/render/TextLabel.h"
#include "ui/UIBase.h"

// They appear and disappear without the default animations.
class StoryWordPopup : public UIBase {
public:
    // After the close button closed the popup.
    std::function<void()> OnClosed;
    engine::Ref<engine::TextLabel> WordText;

    bool disableDefaultAnim() const override { return true; }
    void Open() override;
    void Close() override;

    void SetWord(std::string rWord);
    const std::string& Word() const { return mWord; }
    // "CloseBtn".
    void CloseBtn_OnClick();

private:
    std::string mWord;
};
