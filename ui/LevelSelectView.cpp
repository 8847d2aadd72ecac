// The plain level-select page: chapter buttons and the level grid, rebuilt on every open.
#include "ui/LevelSelectView.h"

#include <algorithm>

#include "ui/UIManager.h"
#include "ui/ViewWidgets.h"

namespace {
constexpr int kColumns = 5;
constexpr float kLevelSize = 140.0f;
constexpr float kLevelGap = 28.0f;
constexpr engine::Vec2 kChapterSize{600.0f, 90.0f};
constexpr float kChapterGap = 16.0f;
} // namespace

LevelSelectView::LevelSelectView() {
    AddAnimationEvent("OpenFinished_Anim", [this] { OpenFinished_Anim(); });
}

void LevelSelectView::Open() {
    mChapterIndex = ReadCurrentChapter ? ReadCurrentChapter() : std::max(mChapterIndex, 0);
    Refresh();
    UIBase::Open();
}

engine::Button* LevelSelectView::ButtonAt(std::vector<engine::Ref<engine::Button>>& pool, engine::GameObject* parent,
                                          const std::string& prefix, std::size_t index) {
    while (pool.size() <= index) {
        const std::size_t n = pool.size();
        engine::Button* button = ViewWidgets::LabelledButton(parent, prefix + std::to_string(n + 1), "", {0.5f, 1.0f},
                                                             {0.0f, 0.0f}, ViewWidgets::kButtonSize);
        if (prefix == "Chapter_")
            button->onClick.AddListener([this, n] { ChatperBtn_OnClick(static_cast<int>(n)); });
        else
            button->onClick.AddListener([this, n] { LevelBtn_OnClick(static_cast<int>(n)); });
        pool.emplace_back(button);
    }
    return pool[index].Get();
}

void LevelSelectView::Refresh() {
    mChapters = ReadChapters ? ReadChapters() : std::vector<ChapterInfo>{};
    engine::GameObject* chapterParent = ChapterItemParent.Get();
    engine::GameObject* levelParent = LevelContent.Get();
    if (!chapterParent || !levelParent) return;

    for (std::size_t c = 0; c < std::max(mChapters.size(), mChapterButtons.size()); ++c) {
        if (c >= mChapters.size()) {
            if (engine::Button* spare = mChapterButtons[c].Get()) spare->gameObject().SetActive(false);
            continue;
        }
        engine::Button* button = ButtonAt(mChapterButtons, chapterParent, "Chapter_", c);
        const ChapterInfo& info = mChapters[c];
        button->gameObject().SetActive(true);
        ViewWidgets::Element(&button->gameObject(), {0.5f, 1.0f},
                             {0.0f, -(kChapterSize.y / 2 + static_cast<float>(c) * (kChapterSize.y + kChapterGap))},
                             kChapterSize);
        ViewWidgets::SetLocked(button, !info.unlocked);
        if (static_cast<int>(c) == mChapterIndex && info.unlocked)
            button->gameObject().GetComponent<engine::Image>()->color = {0.85f, 0.58f, 0.20f, 1.0f};
        if (auto* label = button->gameObject().Find("Text")) label->GetComponent<engine::TextLabel>()->SetText(info.name);
    }

    const bool shown = mChapterIndex >= 0 && static_cast<std::size_t>(mChapterIndex) < mChapters.size();
    const int levels = shown ? std::max(mChapters[static_cast<std::size_t>(mChapterIndex)].levelCount, 0) : 0;
    const int open = shown && mChapters[static_cast<std::size_t>(mChapterIndex)].unlocked
                         ? mChapters[static_cast<std::size_t>(mChapterIndex)].openLevels
                         : 0;
    const float rowWidth = kColumns * kLevelSize + (kColumns - 1) * kLevelGap;
    for (std::size_t i = 0; i < std::max(static_cast<std::size_t>(levels), mLevelButtons.size()); ++i) {
        if (i >= static_cast<std::size_t>(levels)) {
            if (engine::Button* spare = mLevelButtons[i].Get()) spare->gameObject().SetActive(false);
            continue;
        }
        engine::Button* button = ButtonAt(mLevelButtons, levelParent, "Level_", i);
        button->gameObject().SetActive(true);
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        ViewWidgets::Element(&button->gameObject(), {0.5f, 1.0f},
                             {-rowWidth / 2 + kLevelSize / 2 + static_cast<float>(column) * (kLevelSize + kLevelGap),
                              -(kLevelSize / 2 + static_cast<float>(row) * (kLevelSize + kLevelGap))},
                             {kLevelSize, kLevelSize});
        ViewWidgets::SetLocked(button, static_cast<int>(i) >= open);
        if (auto* label = button->gameObject().Find("Text"))
            label->GetComponent<engine::TextLabel>()->SetText(std::to_string(i + 1));
    }
}

void LevelSelectView::ChatperBtn_OnClick(int nChapterIndex) {
    if (nChapterIndex < 0 || static_cast<std::size_t>(nChapterIndex) >= mChapters.size()) return;
    if (!mChapters[static_cast<std::size_t>(nChapterIndex)].unlocked || nChapterIndex == mChapterIndex) return;
    mChapterIndex = nChapterIndex;
    if (OnChapterPressed) OnChapterPressed(nChapterIndex);
    Refresh();
}

void LevelSelectView::LevelBtn_OnClick(int nLevelID) {
    if (mChapterIndex < 0 || static_cast<std::size_t>(mChapterIndex) >= mChapters.size()) return;
    const ChapterInfo& info = mChapters[static_cast<std::size_t>(mChapterIndex)];
    if (!info.unlocked || nLevelID < 0 || nLevelID >= info.openLevels || nLevelID >= info.levelCount) return;
    if (OnLevelPressed) OnLevelPressed(nLevelID);
}

void LevelSelectView::CloseBtn_OnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenUIPage_WithFog(UIPage::MainMenu);
}

void LevelSelectView::OpenFinished_Anim() {
    if (OnOpenFinished) OnOpenFinished();
}
