// The game-over popup of a won level: the win word (or "congratulations") and the next button.
#pragma once

#include <optional>

#include "board/GridGraph.h"
#include "engine/Ref.h"
#include "engine/render/TextLabel.h"
#include "media/LocalizationChangedEvent.h"
#include "ui/LocalizedLabel.h"
#include "ui/UIBase.h"

class GameOverPopupView : public UIBase {
public:
    // The system-text entries of the next button: another level follows, or the chapter ends.
    static constexpr const char* kNextKey = "gameover_next";
    static constexpr const char* kChapterEndKey = "gameover_chapters";
    // The line under the win text after the last level of the last chapter.
    static constexpr const char* kAllChaptersKey = "gameover_allchapters";

    // Set when the template is built.
    engine::Ref<engine::TextLabel> mText;
    engine::Ref<engine::TextLabel> AllChaptersText;
    engine::Ref<LocalizedLabel> NextBtnText;
    // The won level's board, given by the game manager just before the popup opens.
    std::optional<::GridGraph> GridGraph;

    // The win text, the end-of-game line and the next button's label, then the "open" clip.
    void Open() override;
    void Close() override;
    // "NextBtn": the next level, or after a chapter's last level back to the level select.
    void NextGameBtn_OnClick();

    // The won level was the last level of the last chapter.
    static bool IsLastLevelOfTheGame();

protected:
    void OnDestroy() override;

private:
    void Refresh();
    void Unsubscribe();

    LocalizationChangedEvent::HandlerId mSubscription = 0;
};
