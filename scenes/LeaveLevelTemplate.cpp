// Authors the leave question in the look of the other popups.
// SPDX-License-Identifier: MIT
#include "scenes/LeaveLevelTemplate.h"

#include "scenes/ViewRoot.h"
#include "scenes/ViewTemplates.h"
#include "ui/LeaveLevelPopupView.h"
#include "ui/ViewAnchors.h"
#include "ui/ViewWidgets.h"

LeaveLevelPopupView* LeaveLevelTemplate::Build(engine::GameObject* parent) {
    using namespace ViewAnchors;
    auto* view = ViewRoot<LeaveLevelPopupView>(parent, "LeaveLevelPopupView", ViewTemplates::OpenCloseClips());
    view->Type = UIType::Popup;
    engine::GameObject* root = &view->gameObject();
    // Stops presses to the board and the page's buttons while the question is open.
    ViewWidgets::BlurredBackdrop(root);
    engine::GameObject* card = engine::GameObject::Create("Panel", root);
    ViewWidgets::Card(card, kCentre, {0, 0}, {780, 560});
    ViewWidgets::Label(card, "Title", "leave_title", ViewWidgets::kTitleSize * 0.85f, kTop, {0, -110}, {700, 120});
    ViewWidgets::Label(card, "Body", "leave_body", 44.0f, kTop, {0, -250}, {680, 150});
    engine::Button* leave =
        ViewWidgets::LabelledButton(card, "LeaveBtn", "leave_leave", kBottom, {-185, 110}, {320, 120});
    engine::Button* stay = ViewWidgets::LabelledButton(card, "CloseBtn", "leave_stay", kBottom, {185, 110}, {320, 120});
    leave->onClick.AddListener([view] { view->LeaveBtn_OnClick(); });
    stay->onClick.AddListener([view] { view->CloseBtn_OnClick(); });
    return view;
}
