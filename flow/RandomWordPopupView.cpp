// The random-word popup: its word routine and the word clip's end.
// SPDX-License-Identifier: MIT
#include "flow/RandomWordPopupView.h"

#include <string>

#include "core/CoroutineManager.h"
#include "media/LocalizationManager.h"

using Tovrin::Core::CoroutineManager;

// The clip's end event keeps the words going: its handler moves the index and starts the next
// pause.
RandomWordPopupView::RandomWordPopupView() {
    AddAnimationEvent(std::string(kPlayOverEvent), [this] { RandomPlayOver_Anim(); });
}

void RandomWordPopupView::SetParts(engine::TextLabel* rRandomWordText, engine::AnimationPlayer* rAnimator) {
    mRandomWordText = rRandomWordText;
    mAnimator = rAnimator;
}

// The held handler alone is not enough, as it stays set after the pause while the word is on show.
bool RandomWordPopupView::IsWaiting() const { return mCorHandler.has_value() && mWaiting; }

// Takes a reference instead of using this, and looks the view up again after the pause, because
// the view may be gone by then.
engine::Routine RandomWordPopupView::WordRoutine(engine::Ref<RandomWordPopupView> rView) {
    if (RandomWordPopupView* view = rView.Get()) view->mWaiting = true;
    co_await engine::WaitForSeconds{IntervalSeconds};
    RandomWordPopupView* view = rView.Get();
    if (view == nullptr) co_return;
    view->mWaiting = false;
    view->ShowWord();
}

void RandomWordPopupView::ShowWord() {
    if (!HasWords()) return;
    const auto& words = GridGraph->RandomWords;
    // The board can be replaced between words, so an index beyond a shorter list falls back to the
    // first word.
    if (mRandomWordIndex < 0 || mRandomWordIndex >= static_cast<std::int32_t>(words.size())) mRandomWordIndex = 0;
    if (engine::TextLabel* label = mRandomWordText.Get()) {
        const LocalizationManager* texts = LocalizationManager::Instance();
        label->SetText(texts ? texts->GetLocalizedString_LevelWord(words[static_cast<std::size_t>(mRandomWordIndex)])
                             : std::string());
    }
    // The word is set before the clip starts, so the clip does not begin on the previous one.
    SetToPlay(true);
}

void RandomWordPopupView::SetToPlay(bool bToPlay) {
    if (engine::AnimationPlayer* animator = mAnimator.Get()) animator->SetBool(kToPlay, bToPlay);
}

void RandomWordPopupView::StartRoutine() {
    // One routine at a time: a new start replaces the one held.
    StopRoutine();
    mCorHandler = CoroutineManager::Instance().StartHandler(WordRoutine(engine::Ref<RandomWordPopupView>(this)));
}

void RandomWordPopupView::StopRoutine() {
    CoroutineManager::Instance().Stop(mCorHandler);
    mCorHandler.reset();
    // A routine stopped during its pause never reaches its own reset of this flag.
    mWaiting = false;
}

void RandomWordPopupView::Open() {
    if (HasWords()) {
        // A word still on show from before starts hidden again.
        SetToPlay(false);
        mRandomWordIndex = 0;
        StartRoutine();
    }
    UIBase::Open();
}

void RandomWordPopupView::Close() {
    // Hidden while "ToPlay" stays true would leave the next opening without its clip.
    SetToPlay(false);
    UIBase::Close();
    StopRoutine();
}

// With three words the index runs 0, 1, 2 and back to 0. A single word repeats after each pause.
void RandomWordPopupView::RandomPlayOver_Anim() {
    // Lowered here so that the next ShowWord raises it afresh.
    SetToPlay(false);
    if (!HasWords()) return;
    mRandomWordIndex += 1;
    if (mRandomWordIndex >= static_cast<std::int32_t>(GridGraph->RandomWords.size())) mRandomWordIndex = 0;
    StartRoutine();
}

// Stopping the routine also drops the pause in progress; Continue begins a full new one.
void RandomWordPopupView::Pause() {
    if (!HasWords()) return;
    SetToPlay(false);
    StopRoutine();
}

void RandomWordPopupView::Continue() {
    if (!HasWords()) return;
    mRandomWordIndex = 0;
    StartRoutine();
}
