// Authors the plain views: a dark panel, a title, labelled buttons, and the open and close clips.
#include "scenes/ViewTemplates.h"

#include <string>

#include "engine/AnimationPlayer.h"
#include "engine/GameObject.h"
#include "engine/render/ViewGroup.h"
#include "scenes/GamePlayTemplate.h"
#include "scenes/MenuTemplates.h"
#include "scenes/TipTemplates.h"
#include "ui/GameOverPopupView.h"
#include "ui/RandomWordPopupView.h"
#include "ui/StartWordPopupView.h"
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
    if (backdrop) ViewWidgets::Panel(root, {0.0f, 0.0f, 0.0f, 0.55f});
    engine::GameObject* card = engine::GameObject::Create("Panel", root);
    ViewWidgets::Element(card, cardAnchor, cardPosition, cardSize);
    card->AddComponent<engine::Image>()->color = ViewWidgets::CardColor();
    return view;
}

engine::GameObject* Card(UIBase* view) { return view->gameObject().Find("Panel"); }

template <class View, class Owner>
void OnClick(engine::Button* button, View* view, void (Owner::*handler)()) {
    button->onClick.AddListener([view, handler] { (view->*handler)(); });
}

engine::GameObject* BuildGameOver(engine::GameObject* parent) {
    auto* view = Popup<GameOverPopupView>(parent, "GameOverPopupView", UIPopup::GameOver, {760, 900});
    engine::GameObject* card = Card(view);
    ViewWidgets::Label(card, "Title", "gameover_title", ViewWidgets::kTitleSize, kTop, {0, -110}, {700, 140});
    engine::TextLabel* word = ViewWidgets::Label(card, "WinWordText", "", 40.0f, kCentre, {0, 20}, {680, 440});
    view->WinWordText = word;
    word->gameObject().SetActive(false);
    OnClick(ViewWidgets::LabelledButton(card, "NextBtn", "gameover_next", kBottom, {0, 110}), view,
            &GameOverPopupView::NextGameBtn_OnClick);
    return &view->gameObject();
}

template <class View>
engine::GameObject* BuildStoryWord(engine::GameObject* parent, const char* name, UIPopup kind, const char* closeKey,
                                   bool backdrop, Vec2 size, Vec2 anchor, Vec2 position) {
    auto* view = Popup<View>(parent, name, kind, size, backdrop, anchor, position);
    engine::GameObject* card = Card(view);
    view->WordText = ViewWidgets::Label(card, "WordText", "", 40.0f, kTop, {0, -(size.y - 140) / 2 - 20},
                                        {size.x - 60, size.y - 180});
    OnClick(ViewWidgets::LabelledButton(card, "CloseBtn", closeKey, kBottom, {0, 80}, {360, 110}), view,
            &StoryWordPopup::CloseBtn_OnClick);
    return &view->gameObject();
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
        BuildGameOver,
        [](engine::GameObject* parent) {
            return BuildStoryWord<StartWordPopupView>(parent, "StartWordPopupView", UIPopup::StartWord, "startword_ok",
                                                      true, {760, 800}, kCentre, {0, 0});
        },
        [](engine::GameObject* parent) {
            // Lies below the top bar while the level is played, leaving the board free.
            return BuildStoryWord<RandomWordPopupView>(parent, "RandomWordPopupView", UIPopup::RandomWords, "close",
                                                       false, {820, 400}, kTop, {0, -420});
        },
        &TipTemplates::BuildTipOverview,
        &TipTemplates::BuildTipDetail,
        &MenuTemplates::StudioPopup,
    };
}
