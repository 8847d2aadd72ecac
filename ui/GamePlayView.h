// The plain gameplay page over the board: level label, input mask and the five play buttons.
#pragma once

#include <functional>
#include <string>

#include "core/EventArg.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/TextLabel.h"
#include "ui/UIBase.h"

// The game layer fills the hooks. While the page is open it listens on the event bus for
// the level label, the next level and the input mask; while it is closed it does not.
class GamePlayView : public UIBase {
public:
    // Pause (true) or resume (false) the level.
    std::function<void(bool bPause)> OnPause;
    std::function<void()> OnRestart;
    // Stop the level (return to the level select).
    std::function<void()> OnStop;
    std::function<void()> OnUndo;
    // Whether the level now played has a recorded solution (the hint button shows then).
    // Empty: the button shows.
    std::function<bool()> HasRecordedSolution;
    // Start-word hook: the open clip's event once the page is fully shown.
    std::function<void()> OnReallyShow;

    // Set when the template is built.
    engine::Ref<engine::GameObject> TipBtn;
    engine::Ref<engine::GameObject> Mask;
    engine::Ref<engine::TextLabel> LevelText;

    GamePlayView();
    ~GamePlayView() override;

    void Open() override;
    void Close() override;

    // "SettingBtn": settings page behind the fog, pause, close every recorded popup.
    void SettingBtn_OnClick();
    // "RestartBtn".
    void ResetBtn_OnClick();
    // "BackBtn": stop, close every recorded popup, level select behind the fog.
    void ReturnBtn_OnClick();
    // "TipBtn": pause, then the hint overview (not recorded).
    void TipBtn_OnClick();
    // "UndoBtn".
    void FallbackBtn_OnClick();
    void ReallyShow_Anim();

    void LevelName_OnHandler(const Tovrin::Core::EventArg& rEventArg);
    void RefreshTipStatus(const Tovrin::Core::EventArg& rEventArg);
    void GamePlayMask_OnHandler(const Tovrin::Core::EventArg& rEventArg);

protected:
    void OnDestroy() override;

private:
    void Bind(bool bBind);
    bool mBound = false;
};
