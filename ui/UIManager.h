// Owns every view: creates them once from their templates, switches pages (optionally behind
// the fog), remembers the page before, opens and closes popups, and hides the interface while
// the watch-board button is held.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "core/HookList.h"
#include "core/SingletonMono.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/render/ViewGroup.h"
#include "ui/FogFlowTop.h"
#include "ui/UIBase.h"
#include "ui/UIPage.h"
#include "ui/UIPopup.h"

// Main thread only.
class UIManager : public Tovrin::Core::SingletonMono<UIManager> {
public:
    // Called with the view just before it opens.
    using BeforeOpenAction = std::function<void(UIBase&)>;

    // Set when the UI root is built. Page and Popup each carry a view group.
    engine::Transform* Page = nullptr;
    engine::Transform* Popup = nullptr;
    engine::Ref<FogFlowTop> FogFlow;
    engine::Ref<engine::GameObject> WatchChessBtn;
    engine::Ref<engine::GameObject> GameStartUI;
    // View templates; each makes a tree with a UIBase on its top object.
    std::vector<engine::Template> UIPageList;
    std::vector<engine::Template> UIPopupList;

    // The back-to-gameplay hook: runs when BackUIPage has returned to the gameplay page (play
    // resumes on the current level). Listeners run in the order they were attached: the game
    // manager first (resume play), the story words second (reopen the random words).
    Tovrin::Core::HookList<> BackToGamePlayHook;
    // Runs once per view inside Initialize, right after its OnCreate and before any view
    // opens: the game layer fills in the views' hooks here.
    Tovrin::Core::HookList<UIBase&> ViewCreatedHook;

    // Creates every view (hidden) from the lists, then opens the main menu. Once only: a
    // second call is a programming error. A template without a UIBase on its top object, or
    // two templates of one list with the same kind, are errors naming the list and the index.
    void Initialize();

    void OpenUIPage(UIPage rUIPage, BeforeOpenAction rBeforeOpenAction = {});
    void OpenUIPage_WithFog(UIPage rUIPage, BeforeOpenAction rBeforeOpenAction = {});
    // Closes the page when it is registered and current; mBeforePage becomes it.
    void CloseUIPage(UIPage rUIPage);

    // Opens and records the popup. Opening one already recorded opens it again (Open runs
    // again) and keeps its single record.
    void OpenUIPopup(UIPopup rUIPopup, BeforeOpenAction rBeforeOpenAction);
    // Opens the popup without recording it (hint overview, hint detail, studio).
    void OpenUIPopup(UIPopup rUIPopup);
    void CloseUIPopup(UIPopup rUIPopup);
    void CloseUIPopup_ByAnim(UIPopup rUIPopup);
    // Closes every recorded popup and forgets them.
    void CloseAllUIPopup();

    // The view recorded as open under rUIPopup if it is a T; nullptr otherwise.
    template <class T>
    T* GetPopupView(UIPopup rUIPopup) const {
        const auto it = mOpenUIPopupMaps.find(rUIPopup);
        if (it == mOpenUIPopupMaps.end()) return nullptr;
        return dynamic_cast<T*>(it->second.Get());
    }

    // Back to the page before (the settings page's close button); to the main menu when that
    // was none or the main menu. Runs BackToGamePlayHook when it lands on the gameplay page.
    void BackUIPage();
    void MainMenuStart();
    void HideGameStartUI();
    void WatchChessBtn_Show();
    void WatchChessBtn_Hide();
    // Both view groups invisible and deaf / visible and interactive again.
    void WatchChessGraph();
    void UnWatchChessGraph();

    // Read-only views of the state, for the game layer, tests and scripts.
    UIPage CurrentPage() const { return mCurrentPage; }
    UIPage BeforePage() const { return mBeforePage; }
    bool IsPopupRecorded(UIPopup rUIPopup) const { return mOpenUIPopupMaps.contains(rUIPopup); }
    // The registered view of a kind (open or not), or nullptr.
    UIBase* PageView(UIPage rUIPage) const;
    UIBase* PopupView(UIPopup rUIPopup) const;

    engine::ViewGroup* PageCanvasGroup();
    engine::ViewGroup* PopupCanvas();

private:
    void SwitchPage(UIPage rUIPage, const BeforeOpenAction& rBeforeOpenAction, bool bWithFog);
    void CreateViews(const std::vector<engine::Template>& rList, engine::Transform* rParent, bool bPages);
    static void SetGroup(engine::ViewGroup* rGroup, bool bVisible);

    std::map<UIPage, engine::Ref<UIBase>> mUIPageMaps;
    std::map<UIPopup, engine::Ref<UIBase>> mUIPopupMaps;
    std::map<UIPopup, engine::Ref<UIBase>> mOpenUIPopupMaps;
    UIPage mCurrentPage = UIPage::None;
    UIPage mBeforePage = UIPage::None;
    engine::Ref<engine::ViewGroup> mPageCanvasGroup;
    engine::Ref<engine::ViewGroup> mPopupCanvas;
    bool mInitialized = false;
};
