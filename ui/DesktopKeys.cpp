// The desktop keys and their controller buttons: back, settings, undo, restart and hint, each
// through the button it stands for.
// SPDX-License-Identifier: MIT
#include "ui/DesktopKeys.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Button.h"
#include "ui/FocusNavigator.h"
#include "ui/GamePlayView.h"
#include "ui/NavInput.h"
#include "ui/UIManager.h"

namespace {
// Turns key presses into clicks on named buttons. Update reads the keys each frame: Escape goes to
// Back, which picks the top covering popup or else the current page, and the other keys reach the
// gameplay page only if AcceptsKeys allows it. Both paths end in ClickButton, which finds its
// button through this depth-first search; the search returns the first object of that name, root
// included, whether shown or hidden.
engine::GameObject* FindNamed(engine::GameObject* root, std::string_view name) {
    if (root == nullptr) return nullptr;
    if (root->Name() == name) return root;
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
        if (engine::GameObject* found = FindNamed(root->Child(i), name)) return found;
    return nullptr;
}
} // namespace

UIBase* DesktopKeys::TopCoveringPopup() {
    const UIManager* ui = UIManager::Instance();
    if (ui == nullptr || ui->Popup == nullptr) return nullptr;
    engine::GameObject& group = ui->Popup->Owner();
    // Drawn in sibling order, so the last shown one is on top.
    for (std::size_t i = group.ChildCount(); i-- > 0;) {
        engine::GameObject* child = group.Child(i);
        if (!child->ActiveInHierarchy()) continue;
        auto* view = child->GetComponent<UIBase>();
        if (view == nullptr || view->PopupType == UIPopup::RandomWords) continue;
        return view;
    }
    return nullptr;
}

bool DesktopKeys::ClickButton(engine::GameObject* root, std::string_view name) {
    engine::GameObject* object = FindNamed(root, name);
    // The search does not look at visibility, so it is checked here before the click.
    if (object == nullptr || !object->ActiveInHierarchy()) return false;
    auto* button = object->GetComponent<engine::Button>();
    if (button == nullptr || !button->IsInteractable()) return false;
    button->onClick.Invoke();
    return true;
}

bool DesktopKeys::Back() {
    const UIManager* ui = UIManager::Instance();
    if (ui == nullptr) return false;
    // A screen over the views (the rewarded video) closes by its own button, once it shows.
    if (engine::GameObject* scope = FocusNavigator::Scope();
        scope != nullptr && scope->GetComponent<UIBase>() == nullptr)
        return ClickButton(scope, "CloseBtn");
    if (UIBase* popup = TopCoveringPopup()) return ClickButton(&popup->gameObject(), "CloseBtn");
    UIBase* page = ui->PageView(ui->CurrentPage());
    if (page == nullptr || !page->gameObject().ActiveInHierarchy()) return false;
    // The gameplay page's back button stops the level; a key on it must obey the mask too. A
    // selected piece is let go first: leaving is a second press away.
    if (auto* gameplay = dynamic_cast<GamePlayView*>(page)) {
        if (!gameplay->AcceptsKeys()) return false;
        if (gameplay->DropSelection && gameplay->DropSelection()) return true;
    }
    return ClickButton(&page->gameObject(), "BackBtn") || ClickButton(&page->gameObject(), "CloseBtn");
}

bool DesktopKeys::OpenSettings() {
    const UIManager* ui = UIManager::Instance();
    if (ui == nullptr || TopCoveringPopup() != nullptr) return false;
    UIBase* page = ui->PageView(ui->CurrentPage());
    if (page == nullptr || !page->gameObject().ActiveInHierarchy()) return false;
    if (auto* gameplay = dynamic_cast<GamePlayView*>(page); gameplay && !gameplay->AcceptsKeys()) return false;
    return ClickButton(&page->gameObject(), "SettingBtn");
}

void DesktopKeys::Update() {
    const engine::Input& input = engine::Engine::Current().GetInput();
    if (NavInput::Triggered(input, NavAction::Back)) {
        Back();
        return;
    }
    if (NavInput::Triggered(input, NavAction::Settings)) {
        OpenSettings();
        return;
    }
    const UIManager* ui = UIManager::Instance();
    auto* gameplay = ui ? dynamic_cast<GamePlayView*>(ui->PageView(UIPage::GamePlay)) : nullptr;
    if (gameplay == nullptr || !gameplay->AcceptsKeys()) return;
    engine::GameObject* page = &gameplay->gameObject();
    if (NavInput::Triggered(input, NavAction::Undo))
        ClickButton(page, "UndoBtn");
    else if (NavInput::Triggered(input, NavAction::Restart))
        ClickButton(page, "RestartBtn");
    else if (NavInput::Triggered(input, NavAction::Hint))
        ClickButton(page, "TipBtn");
}
