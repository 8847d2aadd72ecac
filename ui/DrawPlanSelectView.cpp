// The colouring-plan prompt: fills its labels from the board's texts in the selected language.
// SPDX-License-Identifier: MIT
#include "ui/DrawPlanSelectView.h"

#include "ui/LocalizedLabel.h"

namespace {
// The label keeps the entry in the selected language from now on (also after a locale change).
void Show(const engine::Ref<engine::TextLabel>& label, const std::string& key) {
    engine::TextLabel* text = label.Get();
    if (text == nullptr) return;
    auto* localized = text->gameObject().GetComponent<LocalizedLabel>();
    if (localized == nullptr) {
        localized = text->gameObject().AddComponent<LocalizedLabel>();
        localized->label = text;
    }
    localized->key = key;
    localized->Refresh();
}
} // namespace

void DrawPlanSelectView::Open() {
    Show(QuestionText, mDyeSelectInfo.Question);
    Show(YesText, mDyeSelectInfo.Yes);
    Show(NoText, mDyeSelectInfo.No);
    UIBase::Open();
}

void DrawPlanSelectView::Close() { UIBase::Close(); }
