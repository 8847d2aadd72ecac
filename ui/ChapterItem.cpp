// The chapter entry: its press, its name in the current language and the look of each status.
// SPDX-License-Identifier: MIT
#include "ui/ChapterItem.h"

#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/Utils.h"
#include "media/LocalizationManager.h"

// Keeps one chapter entry in step with its chapter, status and language. SetChapter stores the
// data, fills in name and icon, and subscribes to language changes, so the name is rewritten from
// the stored chapter whenever the language switches. A press passes through the status check,
// marks the entry selected, writes the new current chapter and then raises an event. Destruction
// and OnDestroy both drop the subscription.
ChapterItem::~ChapterItem() { Unsubscribe(); }

void ChapterItem::OnCreate() {
    if (engine::Button* button = itemBtn.Get()) {
        // The handler holds a Ref and checks it on each press, so a press that comes after the
        // entry is gone does nothing.
        engine::Ref<ChapterItem> self(this);
        button->onClick.AddListener([self] {
            if (ChapterItem* me = self.Get()) me->ChatperBtn_OnClick();
        });
    }
}

void ChapterItem::SetChapter(int nIndex, ChapterInfo rChapter) {
    mChapter = std::move(rChapter);
    mChapterIndex = nIndex;
    // Needs mChapter already stored, since the name is read from it.
    LocalizationChanged();
    if (engine::Image* image = icon.Get()) {
        // A missing icon shows the placeholder: the entry never has a hole where its icon goes.
        image->sprite = mChapter.LoadIcon(192);
        image->gameObject().SetActive(image->sprite != nullptr);
    }
    // Drops the handler of an earlier SetChapter call; without this, a reused entry would hold two
    // and lose the id of the first.
    Unsubscribe();
    if (LocalizationManager* texts = LocalizationManager::Instance()) {
        engine::Ref<ChapterItem> self(this);
        mSubscription = texts->ELocalizationChanged.Add([self] {
            if (ChapterItem* me = self.Get()) me->LocalizationChanged();
        });
    }
}

void ChapterItem::LocalizationChanged() {
    engine::TextLabel* label = chapterNameText.Get();
    if (label == nullptr) return;
    const LocalizationManager* texts = LocalizationManager::Instance();
    label->SetText(mChapter.ShownName(texts));
}

void ChapterItem::SetStatus(ItemStatus status) {
    mStatus = status;
    if (engine::GameObject* o = lockObj.Get()) o->SetActive(status == ItemStatus::locked);
    if (engine::GameObject* o = selectedObj.Get()) o->SetActive(status == ItemStatus::selected);
    if (engine::GameObject* o = unlockObj.Get()) o->SetActive(status == ItemStatus::unlocked);
    const bool locked = status == ItemStatus::locked;
    if (engine::TextLabel* label = chapterNameText.Get()) {
        label->color = Tovrin::Core::Utils::HexToColorRGB(locked ? "#FFFFFF80" : "#FFFFFFFF");
        label->bold = status == ItemStatus::selected;
    }
    if (engine::Image* image = icon.Get()) image->color = {1.0f, 1.0f, 1.0f, locked ? 0.2f : 1.0f};
    if (engine::TextLabel* label = progressText.Get())
        label->color = Tovrin::Core::Utils::HexToColorRGB(locked ? "#FFFFFF80" : "#FFFFFFFF");
}

void ChapterItem::SetProgress(int won, int levels) {
    if (engine::TextLabel* label = progressText.Get())
        label->SetText(std::to_string(won) + " / " + std::to_string(levels));
}

void ChapterItem::ChatperBtn_OnClick() {
    if (mStatus == ItemStatus::locked || mStatus == ItemStatus::selected) return;
    SetStatus(ItemStatus::selected);
    // Read before the write below, or listeners would get the new index as the previous one;
    // without a hook it is 0.
    const std::int32_t previous = ReadCurrentChapterIndex ? ReadCurrentChapterIndex() : 0;
    if (WriteCurrentChapterIndex) WriteCurrentChapterIndex(mChapterIndex);
    Tovrin::Core::EventManager::Instance().Trigger(Tovrin::Core::GameEvent::kEventChapterSeleted, this, previous);
}

void ChapterItem::OnDestroy() { Unsubscribe(); }

void ChapterItem::Unsubscribe() {
    // Zero means not subscribed, which makes a second call harmless.
    if (mSubscription == 0) return;
    if (LocalizationManager* texts = LocalizationManager::Instance()) texts->ELocalizationChanged.Remove(mSubscription);
    mSubscription = 0;
}
