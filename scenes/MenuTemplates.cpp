// Authors the menus: the main menu, the level select and its entries, the studio and chapter-end popups.
// SPDX-License-Identifier: MIT
#include "scenes/MenuTemplates.h"

#include <stdexcept>

#include "engine/AnimationPlayer.h"
#include "engine/render/CompactLayout.h"
#include "engine/render/Sprite.h"
#include "engine/render/ViewGroup.h"
#include "scenes/ViewRoot.h"
#include "scenes/ViewTemplates.h"
#include "ui/ChapterItem.h"
#include "ui/ChapterPopupView.h"
#include "ui/ControlsPrompt.h"
#include "ui/LevelItem.h"
#include "ui/LevelSelectView.h"
#include "ui/LocalizedLabel.h"
#include "ui/MainMenuView.h"
#include "ui/StudioPopupView.h"
#include "ui/ViewAnchors.h"
#include "ui/ViewWidgets.h"

namespace {
using engine::Color;
using engine::CompactLayout;
using engine::GameObject;
using engine::Vec2;
using namespace ViewAnchors;

// The width is reused for the list and the level block in LevelSelect, and the height for the
// accent bar of a selected entry, so a change here carries through to them.
constexpr Vec2 kChapterSize{820.0f, 130.0f};
constexpr float kLevelSize = 128.0f;
// LevelSelect uses this margin twice, as the offset of the list's top edge and, summed with
// kListBottom, as the height taken off the page.
constexpr float kListTop = 300.0f;    // title and hint above the list
constexpr float kListBottom = 230.0f; // the back button below it

// The looks of the statuses differ by shape as well as by shade: an arrow to the right (can
// be opened), an arrow down with a bar (open, its levels below), a padlock (not yet), a barred
// ring (a level that cannot be played).
Color UnlockedFill() { return {0.20f, 0.30f, 0.50f, 1.0f}; }
Color SelectedFill() { return {0.27f, 0.44f, 0.72f, 1.0f}; }
Color LockedFill() { return {0.15f, 0.16f, 0.20f, 1.0f}; }
Color UnavailableFill() { return {0.11f, 0.11f, 0.13f, 1.0f}; }
Color Accent() { return {0.98f, 0.78f, 0.25f, 1.0f}; }

// Takes the bare file name, without folder or extension: "play" loads "sprites/ui/play.svg".
std::shared_ptr<engine::Sprite> Glyph(const char* name) {
    return engine::Sprite::Load(std::string("sprites/ui/") + name + ".svg", 0.0f, 128);
}

// A picture that takes no presses (they go to the button below it).
engine::Image* Picture(GameObject* parent, const char* name, std::shared_ptr<engine::Sprite> sprite, Vec2 anchor,
                       Vec2 position, Vec2 size, Color color = Color::White()) {
    GameObject* object = GameObject::Create(name, parent);
    ViewWidgets::Element(object, anchor, position, size);
    auto* image = object->AddComponent<engine::Image>();
    // May be null: the chapter entry's "Bar" is just a coloured strip, and its "Icon" is handed to
    // the item without a sprite.
    image->sprite = std::move(sprite);
    image->preserveAspect = true;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// A plain fill covering its parent, taking no presses.
GameObject* Fill(GameObject* parent, const char* name, Color color) {
    GameObject* object = GameObject::Create(name, parent);
    ViewWidgets::Panel(object, color)->raycastTarget = false;
    // Returns the object, not the image, so that callers can hang pictures under the fill and hand
    // the whole layer to an item as one object.
    return object;
}


// A popup: a dimmed backdrop that stops presses below, and a centred card named "Panel".
template <class View>
View* PopupRoot(GameObject* parent, const char* name, std::vector<engine::AnimationClip> clips, Vec2 cardSize) {
    View* view = ViewRoot<View>(parent, name, std::move(clips));
    view->Type = UIType::Popup;
    GameObject* root = &view->gameObject();
    ViewWidgets::BlurredBackdrop(root);
    // Only the view is returned, so StudioPopup and ChapterPopup get the card back with
    // Find("Panel"). A new name here has to be changed there too.
    GameObject* card = GameObject::Create("Panel", root);
    ViewWidgets::Element(card, kCentre, {0.0f, 0.0f}, cardSize);
    card->AddComponent<engine::Image>()->color = ViewWidgets::CardColor();
    return view;
}

// Owner is deduced apart from View because a pointer to an inherited method has the base class in
// its type. With a single parameter, binding a handler that the view inherits would not compile.
template <class View, class Owner>
void OnClick(engine::Button* button, View* view, void (Owner::*handler)()) {
    // The listener keeps a plain pointer to the view and does not own it. In this file the button
    // sits on the view's own object or below it.
    button->onClick.AddListener([view, handler] { (view->*handler)(); });
}

// A menu button with a glyph at its left and its label beside it.
engine::Button* IconButton(GameObject* parent, const char* name, const char* key, const char* glyph, Vec2 position,
                           Vec2 size, Color fill) {
    engine::Button* button = ViewWidgets::LabelledButton(parent, name, key, kCentre, position, size);
    button->gameObject().GetComponent<engine::Image>()->color = fill;
    const float glyphSize = size.y * 0.5f;
    // The glyph scales with the button's height: on a 600 by 150 button it is 75 square and placed
    // 82.5 in from the left.
    Picture(&button->gameObject(), "Icon", Glyph(glyph), kLeft, {size.y * 0.55f, 0.0f}, {glyphSize, glyphSize});
    if (auto* text = button->gameObject().Find("Text")) {
        auto* rect = text->GetComponent<engine::RectTransform>();
        // With both anchors on one point, sizeDelta is the label's actual size and not a
        // difference from the button's. On a 600 by 150 button the label becomes 435 wide (600 -
        // 165) and moves 52.5 to the right, which leaves the left side to the glyph.
        rect->SetAnchors(kCentre, kCentre);
        rect->anchoredPosition = {size.y * 0.35f, 0.0f};
        rect->sizeDelta = {size.x - size.y * 1.1f, size.y};
    }
    return button;
}
} // namespace

engine::GameObject* MenuTemplates::MainMenu(GameObject* parent) {
    std::vector<engine::AnimationClip> clips =
        ViewTemplates::OpenCloseClips(nullptr, "OpenEnd_Anim", "CloseStart_Anim");
    // The first opening: slower, and the start-up overlay goes at its cue.
    engine::AnimationClip first(std::string(MainMenuView::anim_opengamestart), ViewTemplates::kOpenLength * 2);
    first.Float("", "alpha", {{0.0f, 0.0f}, {first.length, 1.0f}})
        .Event(ViewTemplates::kOpenLength, "OpenGameStart_Anim")
        .AtEnd("OpenEnd_Anim");
    clips.push_back(std::move(first));
    auto* view = ViewRoot<MainMenuView>(parent, "MainMenuView", std::move(clips));
    view->Type = UIType::Page;
    view->PageType = UIPage::MainMenu;
    GameObject* root = &view->gameObject();
    // Half see-through, so the starry sky behind the pages shows.
    ViewWidgets::Panel(root, {0.05f, 0.07f, 0.13f, 0.80f});
    ViewWidgets::Label(root, "Title", "game_title", ViewWidgets::kTitleSize * 1.6f, {0.5f, 0.78f}, {0, 0}, {820, 200})
        ->bold = true;
    ViewWidgets::Label(root, "Tagline", "mainmenu_tagline", 42.0f, {0.5f, 0.78f}, {0, -170}, {780, 150});
    // Continue leads straight back into play; shown once something was played.
    engine::Button* resume =
        IconButton(root, "ContinueBtn", "mainmenu_continue", "play", {0, 180}, {600, 140}, MainMenuView::kPlayColor);
    OnClick(resume, view, &MainMenuView::ContinueBtn_OnClick);
    if (auto* text = resume->gameObject().Find("Text")) {
        auto* rect = text->GetComponent<engine::RectTransform>();
        rect->anchoredPosition = {-10.0f, 0.0f};
        rect->sizeDelta = {300.0f, 140.0f};
    }
    engine::TextLabel* level =
        ViewWidgets::Label(&resume->gameObject(), "Level", "", 46.0f, kRight, {-80, 0}, {130, 100});
    level->bold = true;
    level->wrap = false;
    view->ContinueBtn = &resume->gameObject();
    view->ContinueLevelText = level;
    resume->gameObject().SetActive(false);
    engine::Button* play =
        IconButton(root, "StartBtn", "mainmenu_play", "grid", {0, 30}, {600, 140}, MainMenuView::kPlayColor);
    OnClick(play, view, &MainMenuView::PlayBtn_OnClick);
    view->PlayBtnFill = play->gameObject().GetComponent<engine::Image>();
    // Today's board, with the days in a row it was won under its name; hidden without one.
    engine::Button* daily =
        IconButton(root, "DailyBtn", "mainmenu_daily", "calendar", {0, -115}, {560, 120}, ViewWidgets::ButtonColor());
    OnClick(daily, view, &MainMenuView::DailyBtn_OnClick);
    if (auto* text = daily->gameObject().Find("Text")) {
        if (auto* label = text->GetComponent<engine::TextLabel>()) {
            label->wrap = false;
            label->shrinkToFit = true;
            view->DailyTitleText = label;
        }
    }
    engine::TextLabel* streak =
        ViewWidgets::Label(&daily->gameObject(), "Streak", "", 34.0f, kCentre, {42, -34}, {400, 46});
    streak->wrap = false;
    streak->shrinkToFit = true;
    view->DailyBtn = &daily->gameObject();
    view->DailyStreakText = streak;
    daily->gameObject().SetActive(false);
    OnClick(
        IconButton(root, "SettingBtn", "mainmenu_settings", "gear", {0, -255}, {560, 120}, ViewWidgets::ButtonColor()),
        view, &MainMenuView::SettingBtn_OnClick);
    OnClick(IconButton(root, "StudioBtn", "mainmenu_studio", "info", {0, -395}, {560, 120}, ViewWidgets::ButtonColor()),
            view, &MainMenuView::StudioBtn_OnClick);
    // Under the buttons, while keys or a controller are in use: what moves, presses, goes back.
    engine::TextLabel* controls =
        ViewWidgets::Label(root, "ControlsPrompt", ControlsPrompt::kKeysKey, 38.0f, kCentre, {0, -560}, {820, 200});
    controls->color = {0.80f, 0.84f, 0.92f, 1.0f};
    controls->raycastTarget = false;
    controls->gameObject().SetActive(false);
    root->AddComponent<ControlsPrompt>()->Label = controls->gameObject().GetComponent<LocalizedLabel>();
    // A phone held sideways: the name on the left, the buttons beside it (Continue's place left
    // empty while it is hidden, as on a tall screen).
    auto* compact = root->AddComponent<CompactLayout>();
    compact->Add(root->Find("Title"), CompactLayout::Placement::At(kCentre, {-440, 90}, {820, 200}));
    compact->Add(root->Find("Tagline"), CompactLayout::Placement::At(kCentre, {-440, -90}, {780, 150}));
    compact->Add(root->Find("ContinueBtn"), CompactLayout::Placement::At(kCentre, {440, 290}, {600, 140}));
    compact->Add(root->Find("StartBtn"), CompactLayout::Placement::At(kCentre, {440, 140}, {600, 140}));
    compact->Add(root->Find("DailyBtn"), CompactLayout::Placement::At(kCentre, {440, -5}, {560, 120}));
    compact->Add(root->Find("SettingBtn"), CompactLayout::Placement::At(kCentre, {440, -145}, {560, 120}));
    compact->Add(root->Find("StudioBtn"), CompactLayout::Placement::At(kCentre, {440, -285}, {560, 120}));
    return root;
}

engine::GameObject* MenuTemplates::ChapterItem(GameObject* parent) {
    GameObject* root = GameObject::Create("ChapterItem", parent);
    ViewWidgets::Element(root, kTop, {0, 0}, kChapterSize);
    root->AddComponent<engine::Image>()->color = Color::Clear(); // the press area
    auto* button = root->AddComponent<engine::Button>();
    auto* item = root->AddComponent<::ChapterItem>();
    item->itemBtn = button;

    GameObject* unlock = Fill(root, "Unlocked", UnlockedFill());
    Picture(unlock, "Arrow", Glyph("chevron-right"), kRight, {-60, 0}, {56, 56});
    GameObject* selected = Fill(root, "Selected", SelectedFill());
    Picture(selected, "Bar", nullptr, kLeft, {6, 0}, {12, kChapterSize.y}, Accent());
    Picture(selected, "Arrow", Glyph("chevron-down"), kRight, {-60, 0}, {56, 56}, Accent());
    GameObject* lock = Fill(root, "Locked", LockedFill());
    Picture(lock, "Lock", Glyph("lock"), kRight, {-60, 0}, {60, 60}, {1.0f, 1.0f, 1.0f, 0.7f});
    item->unlockObj = unlock;
    item->selectedObj = selected;
    item->lockObj = lock;

    item->icon = Picture(root, "Icon", nullptr, kLeft, {82, 0}, {104, 104});
    engine::TextLabel* name = ViewWidgets::Label(root, "ChapterName", "", 46.0f, kLeft, {160 + 220, 0}, {440, 120});
    name->horizontal = engine::TextAlign::Start;
    item->chapterNameText = name;
    // Levels won of its levels, just left of the status arrow.
    engine::TextLabel* progress = ViewWidgets::Label(root, "Progress", "", 40.0f, kRight, {-170, 0}, {150, 100});
    progress->horizontal = engine::TextAlign::End;
    progress->wrap = false;
    item->progressText = progress;
    return root;
}

engine::GameObject* MenuTemplates::LevelItem(GameObject* parent) {
    GameObject* root = GameObject::Create("LevelItem", parent);
    ViewWidgets::Element(root, kTop, {0, 0}, {kLevelSize, kLevelSize});
    root->AddComponent<engine::Image>()->color = Color::Clear();
    auto* button = root->AddComponent<engine::Button>();
    auto* item = root->AddComponent<::LevelItem>();
    GameObject* unlock = Fill(root, "Unlocked", UnlockedFill());
    GameObject* lock = Fill(root, "Locked", LockedFill());
    Picture(lock, "Lock", Glyph("lock"), {1.0f, 1.0f}, {-18, -18}, {30, 30}, {1.0f, 1.0f, 1.0f, 0.8f});
    // A level that cannot be played: a fainter tile than a locked one, crossed by a barred ring.
    GameObject* unavailable = Fill(root, "Unavailable", UnavailableFill());
    Picture(unavailable, "Mark", Glyph("unavailable"), kCentre, {0, 0}, {96, 96}, {0.92f, 0.45f, 0.40f, 0.85f});
    item->unlockObj = unlock;
    item->lockObj = lock;
    item->unavailableObj = unavailable;
    item->levelIdText = ViewWidgets::Label(root, "LevelId", "", 54.0f, kCentre, {0, 0}, {kLevelSize, kLevelSize});
    // How well it went, by shape in the tile's corner: a tick once won, a star once won in the
    // fewest jumps (neither before the first win).
    item->wonObj = &Picture(root, "Won", Glyph("check"), {1.0f, 0.0f}, {-28, 28}, {54, 54}, {0.55f, 0.90f, 0.62f, 1.0f})
                        ->gameObject();
    item->fewestObj =
        &Picture(root, "Fewest", Glyph("star"), {1.0f, 0.0f}, {-28, 28}, {58, 58}, Accent())->gameObject();
    item->wonObj->SetActive(false);
    item->fewestObj->SetActive(false);
    OnClick(button, item, &::LevelItem::LevelBtn_OnClick);
    return root;
}

engine::GameObject* MenuTemplates::LevelSelect(GameObject* parent) {
    auto* view = ViewRoot<LevelSelectView>(parent, "LevelSelectView",
                                           ViewTemplates::OpenCloseClips(nullptr, "OpenFinished_Anim"));
    view->Type = UIType::Page;
    view->PageType = UIPage::LevelSelect;
    GameObject* root = &view->gameObject();
    ViewWidgets::Panel(root, ViewWidgets::BackgroundColor());
    ViewWidgets::Label(root, "Title", "levelselect_title", ViewWidgets::kTitleSize, kTop, {0, -100}, {820, 120});
    ViewWidgets::Label(root, "Hint", "levelselect_hint", 38.0f, kTop, {0, -215}, {820, 110});

    // Stretches between the hint and the back button; the entries stack from its top.
    GameObject* list = GameObject::Create("ChapterItemParent", root);
    auto* rect = list->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    rect->pivot = {0.5f, 1.0f};
    rect->anchoredPosition = {0.0f, -kListTop};
    rect->sizeDelta = {kChapterSize.x, -(kListTop + kListBottom)};
    GameObject* levels = GameObject::Create("LevelContent", list);
    ViewWidgets::Element(levels, kTop, {0, 0}, {kChapterSize.x, 0});
    levels->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.25f};
    levels->GetComponent<engine::Image>()->raycastTarget = false;
    view->ChapterItemParent = list;
    view->LevelContent = levels;
    view->ChapterItemTemplate = &MenuTemplates::ChapterItem;
    view->LevelItemTemplate = &MenuTemplates::LevelItem;

    OnClick(ViewWidgets::LabelledButton(root, "BackBtn", "levelselect_back", kBottom, {0, 120}, {420, 120}), view,
            &LevelSelectView::CloseBtn_OnClick);
    // A phone held sideways: the title at the top, the back button at the top left, the chapters
    // and the open chapter's levels side by side below, the hint under the levels.
    auto* compact = root->AddComponent<CompactLayout>();
    compact->Add(root->Find("Title"), CompactLayout::Placement::At(kTop, {0, -65}, {820, 110}));
    compact->Add(root->Find("Hint"), CompactLayout::Placement::At(kTop, {430, -720}, {820, 110}));
    compact->Add(root->Find("BackBtn"), CompactLayout::Placement::At({0.0f, 1.0f}, {250, -68}, {420, 120}));
    CompactLayout::Placement listPlace;
    listPlace.anchorMin = {0.5f, 0.0f};
    listPlace.anchorMax = {0.5f, 1.0f};
    listPlace.pivot = {0.5f, 1.0f};
    listPlace.anchoredPosition = {-430.0f, -140.0f};
    listPlace.sizeDelta = {kChapterSize.x, -150.0f};
    compact->Add(list, listPlace);
    view->Compact = compact;
    compact->onChanged = [view] { view->Relayout(); };
    return root;
}

engine::GameObject* MenuTemplates::StudioPopup(GameObject* parent) {
    constexpr Vec2 kCard{840, 1560};
    auto* view = PopupRoot<StudioPopupView>(parent, "StudioPopupView", ViewTemplates::OpenCloseClips(), kCard);
    view->PopupType = UIPopup::Studio;
    GameObject* card = view->gameObject().Find("Panel");
    ViewWidgets::Label(card, "Title", "studio_title", 60.0f, kTop, {0, -80}, {780, 100})->bold = true;
    ViewWidgets::Label(card, "Text", "studio_text", 42.0f, kTop, {0, -180}, {780, 90});
    ViewWidgets::Label(card, "Libraries", "studio_libraries", 36.0f, kTop, {0, -265}, {780, 70})->color = Accent();
    // One line per library or font, with its licence; long lines wrap. The same size as the text
    // above, so it stays readable on a small phone.
    engine::TextLabel* credits =
        ViewWidgets::Label(card, "Credits", "studio_credits", 42.0f, kTop, {0, -330 - 520}, {770, 1040});
    credits->horizontal = engine::TextAlign::Start;
    credits->vertical = engine::TextAlign::End; // y grows upwards: the end is the top
    OnClick(ViewWidgets::LabelledButton(card, "CloseBtn", "close", kBottom, {0, 90}, {400, 120}), view,
            &StudioPopupView::CloseBtn_OnClick);
    // A phone held sideways: a wide card, the credits on long lines.
    auto* compact = view->gameObject().AddComponent<CompactLayout>();
    compact->Add(card, CompactLayout::Placement::At(kCentre, {0, 0}, {1640, 940}));
    compact->Add(card->Find("Title"), CompactLayout::Placement::At(kTop, {0, -70}, {1560, 100}));
    compact->Add(card->Find("Text"), CompactLayout::Placement::At(kTop, {0, -160}, {1560, 90}));
    compact->Add(card->Find("Libraries"), CompactLayout::Placement::At(kTop, {0, -235}, {1560, 70}));
    compact->Add(&credits->gameObject(), CompactLayout::Placement::At(kTop, {0, -280 - 260}, {1560, 520}));
    compact->Add(card->Find("CloseBtn"), CompactLayout::Placement::At(kBottom, {0, 70}, {400, 120}));
    return &view->gameObject();
}

namespace {
// The chapter end and the closing screen: art, name, record, words and the one way on.
ChapterPopupView* ChapterEndCard(GameObject* parent, const char* name, const char* title, const char* text,
                                 const char* button, bool ending) {
    // Fades in and stays until the player goes on.
    engine::AnimationClip open(std::string(UIBase::anim_open), MenuTemplates::kChapterPopupLength);
    open.Float("", "alpha", {{0.0f, 0.0f}, {ViewTemplates::kOpenLength, 1.0f}})
        .Scale("Panel", {{0.0f, {0.9f, 0.9f, 1.0f}}, {MenuTemplates::kChapterPopupLength, {1.0f, 1.0f, 1.0f}}});
    engine::AnimationClip close(std::string(UIBase::anim_close), ViewTemplates::kCloseLength);
    close.Float("", "alpha", {{0.0f, 1.0f}, {ViewTemplates::kCloseLength, 0.0f}})
        .AtEnd(std::string(UIBase::kCloseEvent));
    std::vector<engine::AnimationClip> clips;
    clips.push_back(std::move(open));
    clips.push_back(std::move(close));
    auto* view = PopupRoot<ChapterPopupView>(parent, name, std::move(clips), {780, 1120});
    view->LeadsToMainMenu = ending;
    GameObject* card = view->gameObject().Find("Panel");
    Picture(card, "Accent", nullptr, kTop, {0, -6}, {780, 12}, Accent());
    ViewWidgets::Label(card, "Title", title, 64.0f, kTop, {0, -110}, {720, 120})->bold = true;
    if (ending) {
        // Three stars over the art: the whole game is done.
        for (const float x : {-120.0f, 0.0f, 120.0f})
            Picture(card, "Star", Glyph("star"), kTop, {x, x == 0.0f ? -215.0f : -235.0f}, {80, 80}, Accent());
    }
    view->ChapterIcon = Picture(card, "ChapterIcon", nullptr, kCentre, {0, ending ? 140.0f : 190.0f}, {240, 240});
    view->mChapterEndText = ViewWidgets::Label(card, "ChapterEndText", "", 56.0f, kCentre, {0, -20}, {720, 90});
    view->mChapterEndText->color = Accent();
    view->RecordText = ViewWidgets::Label(card, "RecordText", "", 42.0f, kCentre, {0, -110}, {720, 80});
    ViewWidgets::Label(card, "Text", text, 40.0f, kCentre, {0, -235}, {680, 150});
    OnClick(ViewWidgets::LabelledButton(card, "NextBtn", button, kBottom, {0, 110}, {440, 120}), view,
            &ChapterPopupView::ChaterOver_Anim);
    // A phone held sideways: a wide card, the art (and the stars) on the left, the words and the
    // button on the right.
    auto* compact = view->gameObject().AddComponent<CompactLayout>();
    compact->Add(card, CompactLayout::Placement::At(kCentre, {0, 0}, {1400, 860}));
    compact->Add(card->Find("Accent"), CompactLayout::Placement::At(kTop, {0, -6}, {1400, 12}));
    compact->Add(card->Find("Title"), CompactLayout::Placement::At(kTop, {0, -85}, {1300, 120}));
    for (std::size_t i = 0; i < card->ChildCount(); ++i) {
        GameObject* star = card->Child(i);
        if (star->Name() != "Star") continue;
        const Vec2 at = star->GetComponent<engine::RectTransform>()->anchoredPosition;
        compact->Add(star,
                     CompactLayout::Placement::At(kCentre, {at.x - 400.0f, at.x == 0.0f ? 190.0f : 170.0f}, {80, 80}));
    }
    compact->Add(card->Find("ChapterIcon"), CompactLayout::Placement::At(kCentre, {-400, -40}, {280, 280}));
    compact->Add(card->Find("ChapterEndText"), CompactLayout::Placement::At(kCentre, {260, 180}, {760, 90}));
    compact->Add(card->Find("RecordText"), CompactLayout::Placement::At(kCentre, {260, 85}, {760, 80}));
    compact->Add(card->Find("Text"), CompactLayout::Placement::At(kCentre, {260, -60}, {720, 150}));
    compact->Add(card->Find("NextBtn"), CompactLayout::Placement::At(kBottom, {260, 100}, {440, 120}));
    return view;
}
} // namespace

engine::GameObject* MenuTemplates::ChapterPopup(GameObject* parent) {
    return &ChapterEndCard(parent, "ChapterPopupView", "chapterend_title", "chapterend_text", "chapterend_next", false)
                ->gameObject();
}

engine::GameObject* MenuTemplates::EndingPopup(GameObject* parent) {
    return &ChapterEndCard(parent, "EndingPopupView", "ending_title", "ending_text", "ending_menu", true)->gameObject();
}
