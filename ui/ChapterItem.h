// One chapter entry of the level select: icon, name and the look of its status.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "media/LocalizationChangedEvent.h"
#include "ui/ChapterInfo.h"

// Main thread only.
class ChapterItem : public engine::Component {
public:
    enum class ItemStatus : std::int32_t { unlocked = 0, locked = 1, selected = 2 };

    // Set when the template is built: exactly the object of the current status is active.
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::GameObject> selectedObj;
    engine::Ref<engine::GameObject> unlockObj;
    engine::Ref<engine::Button> itemBtn;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::TextLabel> chapterNameText;
    // The chapter's progress, "7 / 12": levels won of its levels.
    engine::Ref<engine::TextLabel> progressText;

    // The game's current chapter, read and written on a press (the level select fills them).
    std::function<int()> ReadCurrentChapterIndex;
    std::function<void(int)> WriteCurrentChapterIndex;

    ~ChapterItem() override;

    // Binds the press of itemBtn; called once when the entry is made.
    void OnCreate();

    void SetChapter(int nIndex, ChapterInfo rChapter);
    void LocalizationChanged();
    void ChatperBtn_OnClick();

    const ChapterInfo& Chapter() const { return mChapter; }
    int ChapterIndex() const { return mChapterIndex; }
    ItemStatus Status() const { return mStatus; }
    void SetStatus(ItemStatus status);
    void SetProgress(int won, int levels);

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();

    ChapterInfo mChapter;
    int mChapterIndex = -1;
    ItemStatus mStatus = ItemStatus::unlocked;
    LocalizationChangedEvent::HandlerId mSubscription = 0;
};
