// Authors the plain views: a dark panel, a title, labelled buttons, and the open and close clips.
#include "scenes/ViewTemplates.h"

#include <string>

#include "engine/AnimationPlayer.h"
#include "engine/GameObject.h"
#include "engine/render/ViewGroup.h"
#include "scenes/GamePlayTemplate.h"
#include "scenes/MenuTemplates.h"
#include "scenes/StoryPopupTemplates.h"
#include "ui/TipDetailView.h"
#include "ui/TipOverviewView.h"
#include "ui/ViewWidgets.h"

namespace {
using engine::Vec2;
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBottom{0.5f, 0.0f};

// A view's top object, inactive until the UI manager shows it: full-screen, with a view group
// for its fade, the player of its clips and the view component itself as Root.
template <class View>
View* ViewRoot(engine::GameObject* parent, const char* name, std::vector<engine::AnimationClip> clips) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>()->StretchToParent();
    root->AddComponent<engine::ViewGroup>();
    auto* player = root->AddComponent<engine::AnimationPlayer>();
    for (engine::AnimationClip& clip : clips) {
        const std::string clipName = clip.name;
        player->AddClip(std::move(clip));
        player->MapTrigger(clipName, clipName);
    }
    auto* view = root->AddComponent<View>();
    view->Root = root;
    return view;
}

template <class View>
View* Page(engine::GameObject* parent, const char* name, UIPage kind, std::vector<engine::AnimationClip> clips) {
    View* view = ViewRoot<View>(parent, name, std::move(clips));
    view->Type = UIType::Page;
    view->PageType = kind;
    return view;
}

// A popup: a dimmed backdrop that stops presses to what lies below, and a centred card.
template <class View>
View* Popup(engine::GameObject* parent, const char* name, UIPopup kind, Vec2 cardSize, bool backdrop = true,
            Vec2 cardAnchor = kCentre, Vec2 cardPosition = {0.0f, 0.0f}) {
    View* view = ViewRoot<View>(parent, name, ViewTemplates::OpenCloseClips());
    view->Type = UIType::Popup;
    view->PopupType = kind;
    engine::GameObject* root = &view->gameObject();
    if (backdrop) ViewWidgets::BlurredBackdrop(root);
    ViewWidgets::Card(engine::GameObject::Create("Panel", root), cardAnchor, cardPosition, cardSize);
    return view;
}

engine::GameObject* Card(UIBase* view) { return view->gameObject().Find("Panel"); }

template <class View, class Owner>
void OnClick(engine::Button* button, View* view, void (Owner::*handler)()) {
    button->onClick.AddListener([view, handler] { (view->*handler)(); });
}

engine::GameObject* BuildTipOverview(engine::GameObject* parent) {
    auto* view = Popup<TipOverviewView>(parent, "TipOverviewView", UIPopup::TipOverview, {800, 1100});
    engine::GameObject* card = Card(view);
    ViewWidgets::Label(card, "Title", "tipoverview_title", ViewWidgets::kTitleSize, kTop, {0, -110}, {700, 140});
    OnClick(ViewWidgets::LabelledButton(card, "CloseBtn", "tipoverview_return", kBottom, {0, 110}), view,
            &TipOverviewView::ReturnBtn_OnClick);
    return &view->gameObject();
}

engine::GameObject* BuildTipDetail(engine::GameObject* parent) {
    auto* view = ViewRoot<TipDetailView>(parent, "TipDetailView",
                                         ViewTemplates::OpenCloseClips(nullptr, "OpenEnd_Anim", "CloseStart_Anim"));
    view->Type = UIType::Popup;
    view->PopupType = UIPopup::TipDetail;
    engine::GameObject* root = &view->gameObject();
    ViewWidgets::Panel(root, ViewWidgets::BackgroundColor());
    ViewWidgets::Label(root, "Title", "tipdetail_step", ViewWidgets::kTitleSize, kTop, {0, -120}, {800, 140});
    OnClick(ViewWidgets::LabelledButton(root, "CloseBtn", "tipdetail_return", kBottom, {0, 130}), view,
            &TipDetailView::ReturnBtn_OnClick);
    return root;
}

} // namespace

std::vector<engine::AnimationClip> ViewTemplates::OpenCloseClips(const char* openStartEvent, const char* openEndEvent,
                                                                 const char* closeStartEvent) {
    engine::AnimationClip open(std::string(UIBase::anim_open), kOpenLength);
    open.Float("", "alpha", {{0.0f, 0.0f}, {kOpenLength, 1.0f}})
        .Scale("", {{0.0f, {0.96f, 0.96f, 1.0f}}, {kOpenLength, {1.0f, 1.0f, 1.0f}}});
    if (openStartEvent) open.Event(0.0f, openStartEvent);
    if (openEndEvent) open.AtEnd(openEndEvent);

    engine::AnimationClip close(std::string(UIBase::anim_close), kCloseLength);
    close.Float("", "alpha", {{0.0f, 1.0f}, {kCloseLength, 0.0f}});
    if (closeStartEvent) close.Event(0.0f, closeStartEvent);
    close.AtEnd(std::string(UIBase::kCloseEvent));

    std::vector<engine::AnimationClip> clips;
    clips.push_back(std::move(open));
    clips.push_back(std::move(close));
    return clips;
}

std::vector<engine::Template> ViewTemplates::Pages() {
    return {&MenuTemplates::MainMenu, GamePlayTemplate::BuildGamePlay, &MenuTemplates::LevelSelect,
            GamePlayTemplate::BuildSetting};
}

std::vector<engine::Template> ViewTemplates::Popups() {
    return {
        &StoryPopupTemplates::BuildGameOver,
        &StoryPopupTemplates::BuildStartWord,
        &StoryPopupTemplates::BuildRandomWords,
        BuildTipOverview,
        BuildTipDetail,
        &MenuTemplates::StudioPopup,
    };
}
