// The UI manager: view creation, page switches, popup bookkeeping and the watch-board mode.
// SPDX-License-Identifier: MIT
#include "ui/UIManager.h"

#include <stdexcept>
#include <string>

namespace {
// A transform that was never set gives nullptr, so callers need one check for both a missing
// transform and a missing owner.
engine::GameObject* OwnerOf(engine::Transform* transform) { return transform ? &transform->Owner() : nullptr; }
} // namespace

void UIManager::Initialize() {
    if (mInitialized) throw std::logic_error("UIManager::Initialize: the views were already created");
    // Set before any view is made, so if a bad template throws below, a later call still ends in
    // the logic_error above instead of building a second set of views.
    mInitialized = true;
    CreateViews(UIPageList, Page, true);
    CreateViews(UIPopupList, Popup, false);
    // Works only after both lists are built: SwitchPage looks the page up in mUIPageMaps. As
    // mCurrentPage is still None here, nothing is closed and mBeforePage stays None.
    OpenUIPage(UIPage::MainMenu);
}

void UIManager::CreateViews(const std::vector<engine::Template>& rList, engine::Transform* rParent, bool bPages) {
    const char* listName = bPages ? "UIPageList" : "UIPopupList";
    engine::GameObject* parent = OwnerOf(rParent);
    if (!parent) throw std::logic_error(std::string("UIManager::Initialize: ") + (bPages ? "Page" : "Popup") + " is not set");
    for (std::size_t i = 0; i < rList.size(); ++i) {
        const std::string where = std::string("UIManager::Initialize: ") + listName + "[" + std::to_string(i) + "]";
        if (!rList[i]) throw std::invalid_argument(where + " is empty");
        // The builder places the copy under the parent with its own local placement.
        engine::GameObject* copy = rList[i](parent);
        if (!copy) throw std::invalid_argument(where + " made no object");
        copy->SetActive(true);
        UIBase* view = copy->GetComponent<UIBase>();
        if (!view) throw std::invalid_argument(where + " (\"" + copy->Name() + "\") has no UIBase on its top object");
        view->OnCreate();
        if (bPages) {
            // emplace keeps the first view of a kind and reports false for the next. A template
            // that leaves its kind at the UIBase default (None for pages, GameOver for popups)
            // takes that slot, so two such templates in one list end here.
            if (!mUIPageMaps.emplace(view->PageType, view).second)
                throw std::invalid_argument(where + " (\"" + copy->Name() + "\") repeats page kind " +
                                            std::to_string(static_cast<int>(view->PageType)));
        } else if (!mUIPopupMaps.emplace(view->PopupType, view).second) {
            throw std::invalid_argument(where + " (\"" + copy->Name() + "\") repeats popup kind " +
                                        std::to_string(static_cast<int>(view->PopupType)));
        }
        // The view is already registered at this point, so a listener can find it through PageView
        // or PopupView, but not the views later in the list.
        ViewCreatedHook.Call(*view);
        copy->SetActive(false);
    }
}

void UIManager::OpenUIPage(UIPage rUIPage, BeforeOpenAction rBeforeOpenAction) {
    SwitchPage(rUIPage, rBeforeOpenAction, false);
}

void UIManager::OpenUIPage_WithFog(UIPage rUIPage, BeforeOpenAction rBeforeOpenAction) {
    SwitchPage(rUIPage, rBeforeOpenAction, true);
}

void UIManager::SwitchPage(UIPage rUIPage, const BeforeOpenAction& rBeforeOpenAction, bool bWithFog) {
    // Asking for the page already shown does nothing at all: no fog, no before-open action, no
    // second Open.
    if (rUIPage == mCurrentPage) return;
    if (bWithFog) {
        if (FogFlowTop* fog = FogFlow.Get()) fog->FogFlow();
    }
    // The old page closes before the new one opens, and this call is also what records it in
    // mBeforePage.
    if (mCurrentPage != UIPage::None) CloseUIPage(mCurrentPage);
    const auto it = mUIPageMaps.find(rUIPage);
    if (it == mUIPageMaps.end()) return;
    if (UIBase* view = it->second.Get()) {
        // Runs while the view is still closed, so the caller can fill it in before Open uses the
        // data. CurrentPage() still names the old page here and during Open.
        if (rBeforeOpenAction) rBeforeOpenAction(*view);
        view->Open();
    }
    mCurrentPage = rUIPage;
}

void UIManager::CloseUIPage(UIPage rUIPage) {
    if (mCurrentPage == UIPage::None || rUIPage != mCurrentPage) return;
    const auto it = mUIPageMaps.find(rUIPage);
    if (it == mUIPageMaps.end()) return;
    if (UIBase* view = it->second.Get()) {
        // UIBase::CloseByAnim does nothing for a view without default animations, so such a view
        // has to be closed directly or it would stay on screen.
        if (view->disableDefaultAnim())
            view->Close();
        else
            view->CloseByAnim();
    }
    mBeforePage = rUIPage;
}

void UIManager::OpenUIPopup(UIPopup rUIPopup, BeforeOpenAction rBeforeOpenAction) {
    const auto it = mUIPopupMaps.find(rUIPopup);
    if (it == mUIPopupMaps.end()) return;
    UIBase* view = it->second.Get();
    if (!view) return;
    if (rBeforeOpenAction) rBeforeOpenAction(*view);
    view->Open();
    // Opened again while recorded: it stays recorded once.
    mOpenUIPopupMaps.insert_or_assign(rUIPopup, it->second);
}

// Since no record is made, GetPopupView does not find this popup and CloseAllUIPopup passes it by;
// the caller closes it by kind.
void UIManager::OpenUIPopup(UIPopup rUIPopup) {
    const auto it = mUIPopupMaps.find(rUIPopup);
    if (it == mUIPopupMaps.end()) return;
    if (UIBase* view = it->second.Get()) view->Open();
}

void UIManager::CloseUIPopup(UIPopup rUIPopup) {
    if (const auto it = mUIPopupMaps.find(rUIPopup); it != mUIPopupMaps.end()) {
        if (UIBase* view = it->second.Get()) view->Close();
    }
    mOpenUIPopupMaps.erase(rUIPopup);
}

void UIManager::CloseUIPopup_ByAnim(UIPopup rUIPopup) {
    if (const auto it = mUIPopupMaps.find(rUIPopup); it != mUIPopupMaps.end()) {
        if (UIBase* view = it->second.Get()) view->CloseByAnim();
    }
    // The record goes at once, while the view may stay drawn until its close clip ends, so
    // IsPopupRecorded is already false during the animation.
    mOpenUIPopupMaps.erase(rUIPopup);
}

void UIManager::CloseAllUIPopup() {
    // A view's Close may open or close popups: walk a copy, then forget what was walked.
    const auto recorded = mOpenUIPopupMaps;
    for (const auto& [kind, view] : recorded) {
        if (UIBase* v = view.Get()) v->Close();
    }
    // Only the kinds in the copy are erased, so a popup of another kind that a Close opened during
    // the walk stays open and recorded.
    for (const auto& entry : recorded) mOpenUIPopupMaps.erase(entry.first);
}

void UIManager::BackUIPage() {
    if (mBeforePage == UIPage::None || mBeforePage == UIPage::MainMenu) {
        OpenUIPage_WithFog(UIPage::MainMenu);
        return;
    }
    // Passed by value, which matters because the switch overwrites mBeforePage on the way.
    // Example: settings opened from gameplay has mBeforePage GamePlay; going back closes settings,
    // so mBeforePage becomes the settings page and mCurrentPage becomes GamePlay, and the hook
    // below runs.
    OpenUIPage_WithFog(mBeforePage);
    if (mCurrentPage == UIPage::GamePlay) BackToGamePlayHook.Call();
}

void UIManager::MainMenuStart() { OpenUIPage(UIPage::MainMenu); }

void UIManager::HideGameStartUI() {
    if (engine::GameObject* overlay = GameStartUI.Get(); overlay && overlay->ActiveSelf()) overlay->SetActive(false);
}

void UIManager::WatchChessBtn_Show() {
    if (engine::GameObject* button = WatchChessBtn.Get()) button->SetActive(true);
}

void UIManager::WatchChessBtn_Hide() {
    if (engine::GameObject* button = WatchChessBtn.Get()) button->SetActive(false);
}

// Works on the group alone, so the views under it stay active and keep their state while they are
// invisible.
void UIManager::SetGroup(engine::ViewGroup* rGroup, bool bVisible) {
    if (!rGroup) return;
    rGroup->interactable = bVisible;
    rGroup->alpha = bVisible ? 1.0f : 0.0f;
}

void UIManager::WatchChessGraph() {
    SetGroup(PageCanvasGroup(), false);
    SetGroup(PopupCanvas(), false);
}

void UIManager::UnWatchChessGraph() {
    SetGroup(PageCanvasGroup(), true);
    SetGroup(PopupCanvas(), true);
}

UIBase* UIManager::PageView(UIPage rUIPage) const {
    const auto it = mUIPageMaps.find(rUIPage);
    return it == mUIPageMaps.end() ? nullptr : it->second.Get();
}

// Looks in the map of all created popups, so it also finds closed and unrecorded ones, unlike
// GetPopupView.
UIBase* UIManager::PopupView(UIPopup rUIPopup) const {
    const auto it = mUIPopupMaps.find(rUIPopup);
    return it == mUIPopupMaps.end() ? nullptr : it->second.Get();
}

// Looked up on first use and kept in a Ref; while the Ref is empty, each call searches again. The
// result may be nullptr, which SetGroup accepts.
engine::ViewGroup* UIManager::PageCanvasGroup() {
    if (!mPageCanvasGroup) {
        if (engine::GameObject* page = OwnerOf(Page)) mPageCanvasGroup = page->GetComponent<engine::ViewGroup>();
    }
    return mPageCanvasGroup.Get();
}

engine::ViewGroup* UIManager::PopupCanvas() {
    if (!mPopupCanvas) {
        if (engine::GameObject* popup = OwnerOf(Popup)) mPopupCanvas = popup->GetComponent<engine::ViewGroup>();
    }
    return mPopupCanvas.Get();
}
