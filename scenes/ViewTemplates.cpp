// Authors the plain views: a dark panel, a title, labelled buttons, and the open and close clips.
#include "scenes/ViewTemplates.h"

#include <string>

#include "engine/AnimationPlayer.h"
#include "engine/GameObject.h"
#include "engine/render/ViewGroup.h"
#include "ui/GameOverPopupView.h"
#include "ui/GamePlayView.h"
#include "ui/LevelSelectView.h"
#include "ui/MainMenuView.h"
#include "ui/RandomWordPopupView.h"
#include "ui/SettingView.h"
#include "ui/StartWordPopupView.h"
#include "ui/StudioPopupView.h"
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

engine::GameObject* BuildMainMenu(engine::GameObject* parent) {
    std::vector<engine::AnimationClip> clips = ViewTemplates::OpenCloseClips(nullptr, "OpenEnd_Anim", "CloseStart_Anim");
    // The first opening: the start-up overlay goes at its cue.
    engine::AnimationClip first(std::string(MainMenuView::anim_opengamestart), ViewTemplates::kOpenLength * 2);
    first.Float("", "alpha", {{0.0f, 0.0f}, {first.length, 1.0f}})
        .Event(ViewTemplates::kOpenLength, "OpenGameStart_Anim")
        .AtEnd("OpenEnd_Anim");
    clips.push_back(std::move(first));
    auto* view = Page<MainMenuView>(parent, "MainMenuView", UIPage::MainMenu, std::move(clips));
    engine::GameObject* root = &view->gameObject();
    ViewWidgets::Panel(root, ViewWidgets::BackgroundColor());
    ViewWidgets::Label(root, "Title", "game_title", ViewWidgets::kTitleSize * 1.5f, {0.5f, 0.72f}, {0, 0}, {800, 200});
    OnClick(ViewWidgets::LabelledButton(root, "StartBtn", "mainmenu_play", kCentre, {0, 80}), view,
            &MainMenuView::PlayBtn_OnClick);
    OnClick(ViewWidgets::LabelledButton(root, "SettingBtn", "mainmenu_settings", kCentre, {0, -80}), view,
            &MainMenuView::SettingBtn_OnClick);
    OnClick(ViewWidgets::LabelledButton(root, "StudioBtn", "mainmenu_studio", kCentre, {0, -240}), view,
            &MainMenuView::StudioBtn_OnClick);
    return root;
}

engine::GameObject* BuildGamePlay(engine::GameObject* parent) {
    auto* view = Page<GamePlayView>(parent, "GamePlayView", UIPage::GamePlay,
                                    ViewTemplates::OpenCloseClips(nullptr, "ReallyShow_Anim"));
    engine::GameObject* root = &view->gameObject();
    // No backdrop: the board shows through. Bars at the top and the bottom.
    engine::GameObject* top = engine::GameObject::Create("TopBar", root);
    ViewWidgets::Element(top, kTop, {0, -90}, {900, 180});
    top->AddComponent<engine::Image>()->color = ViewWidgets::BackgroundColor();
    view->LevelText = ViewWidgets::Label(top, "LevelText", "", ViewWidgets::kTitleSize, kCentre, {0, 0}, {360, 120});
    OnClick(ViewWidgets::LabelledButton(top, "BackBtn", "gameplay_return", {0.0f, 0.5f}, {140, 0}, {240, 110}), view,
            &GamePlayView::ReturnBtn_OnClick);
    OnClick(ViewWidgets::LabelledButton(top, "SettingBtn", "gameplay_settings", {1.0f, 0.5f}, {-140, 0}, {240, 110}),
            view, &GamePlayView::SettingBtn_OnClick);

    engine::GameObject* bottom = engine::GameObject::Create("BottomBar", root);
    ViewWidgets::Element(bottom, kBottom, {0, 100}, {900, 200});
    bottom->AddComponent<engine::Image>()->color = ViewWidgets::BackgroundColor();
    OnClick(ViewWidgets::LabelledButton(bottom, "UndoBtn", "gameplay_undo", kCentre, {-290, 0}, {260, 120}), view,
            &GamePlayView::FallbackBtn_OnClick);
    OnClick(ViewWidgets::LabelledButton(bottom, "RestartBtn", "gameplay_restart", kCentre, {0, 0}, {260, 120}), view,
            &GamePlayView::ResetBtn_OnClick);
    engine::Button* tip = ViewWidgets::LabelledButton(bottom, "TipBtn", "gameplay_hint", kCentre, {290, 0}, {260, 120});
    OnClick(tip, view, &GamePlayView::TipBtn_OnClick);
    view->TipBtn = &tip->gameObject();

    // Over everything of the page while a jump plays out: stops presses, draws nothing.
    engine::GameObject* mask = engine::GameObject::Create("Mask", root);
    ViewWidgets::Panel(mask, engine::Color::Clear());
    mask->SetActive(false);
    view->Mask = mask;
    return root;
}

engine::GameObject* BuildLevelSelect(engine::GameObject* parent) {
    auto* view = Page<LevelSelectView>(parent, "LevelSelectView", UIPage::LevelSelect,
                                       ViewTemplates::OpenCloseClips(nullptr, "OpenFinished_Anim"));
    engine::GameObject* root = &view->gameObject();
    ViewWidgets::Panel(root, ViewWidgets::BackgroundColor());
    ViewWidgets::Label(root, "Title", "levelselect_title", ViewWidgets::kTitleSize, kTop, {0, -120}, {800, 140});
    engine::GameObject* chapters = engine::GameObject::Create("ChapterItemParent", root);
    ViewWidgets::Element(chapters, kTop, {0, -490}, {600, 540}); // five chapter rows below the title
    engine::GameObject* levels = engine::GameObject::Create("LevelContent", root);
    ViewWidgets::Element(levels, kTop, {0, -1040}, {820, 480}); // three rows of five
    view->ChapterItemParent = chapters;
    view->LevelContent = levels;
    OnClick(ViewWidgets::LabelledButton(root, "BackBtn", "levelselect_back", kBottom, {0, 130}), view,
            &LevelSelectView::CloseBtn_OnClick);
    return root;
}

engine::GameObject* BuildSetting(engine::GameObject* parent) {
    auto* view = Page<SettingView>(parent, "SettingView", UIPage::Setting, ViewTemplates::OpenCloseClips());
    engine::GameObject* root = &view->gameObject();
    ViewWidgets::Panel(root, ViewWidgets::BackgroundColor());
    ViewWidgets::Label(root, "Title", "settings_title", ViewWidgets::kTitleSize, kTop, {0, -120}, {800, 140});
    OnClick(ViewWidgets::LabelledButton(root, "CloseBtn", "settings_close", kBottom, {0, 130}), view,
            &SettingView::CloseBtn_OnClick);
    return root;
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

engine::GameObject* BuildStudio(engine::GameObject* parent) {
    auto* view = Popup<StudioPopupView>(parent, "StudioPopupView", UIPopup::Studio, {760, 800});
    engine::GameObject* card = Card(view);
    ViewWidgets::Label(card, "Title", "studio_title", ViewWidgets::kTitleSize * 0.8f, kTop, {0, -110}, {700, 140});
    ViewWidgets::Label(card, "Text", "studio_text", 40.0f, kCentre, {0, 20}, {660, 300});
    OnClick(ViewWidgets::LabelledButton(card, "CloseBtn", "close", kBottom, {0, 110}), view,
            &StudioPopupView::CloseBtn_OnClick);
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
    return {BuildMainMenu, BuildGamePlay, BuildLevelSelect, BuildSetting};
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
        BuildTipOverview,
        BuildTipDetail,
        BuildStudio,
    };
}
