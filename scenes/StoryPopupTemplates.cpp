// Authors the story popups and the game-over popup: layouts and animation clips.
// SPDX-License-Identifier: MIT
#include "scenes/StoryPopupTemplates.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/AnimationPlayer.h"
#include "engine/render/CompactLayout.h"
#include "engine/render/Sprite.h"
#include "engine/render/ViewGroup.h"
#include "flow/GameOverPopupView.h"
#include "flow/RandomWordPopupView.h"
#include "flow/StartWordPopupView.h"
#include "scenes/ViewTemplates.h"
#include "ui/ViewAnchors.h"
#include "ui/ViewWidgets.h"

namespace {
using engine::Vec2;
using namespace ViewAnchors;
constexpr float kFade = 0.35f;

// A popup's top object, inactive until the UI manager shows it: full-screen, with a view group
// for its fades, the player of its clips, and the view component itself as Root.
template <class View>
View* PopupRoot(engine::GameObject* parent, const char* name, UIPopup kind, std::vector<engine::AnimationClip> clips) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>()->StretchToParent();
    root->AddComponent<engine::ViewGroup>();
    auto* player = root->AddComponent<engine::AnimationPlayer>();
    for (engine::AnimationClip& clip : clips) player->AddClip(std::move(clip));
    auto* view = root->AddComponent<View>();
    view->Root = root;
    view->Type = UIType::Popup;
    view->PopupType = kind;
    return view;
}

engine::GameObject* Card(engine::GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    engine::GameObject* card = engine::GameObject::Create(name, parent);
    ViewWidgets::Element(card, anchor, position, size);
    // Opaque: the board behind does not show through the words.
    engine::Color color = ViewWidgets::CardColor();
    color.a = 1.0f;
    card->AddComponent<engine::Image>()->color = color;
    return card;
}

// A thin coloured strip along the card's top edge, so the story cards read as speech.
void Accent(engine::GameObject* card, float width) {
    engine::GameObject* strip = engine::GameObject::Create("Accent", card);
    ViewWidgets::Element(strip, kTop, {0.0f, -6.0f}, {width, 12.0f});
    auto* image = strip->AddComponent<engine::Image>();
    image->color = {0.98f, 0.80f, 0.38f, 1.0f};
    image->raycastTarget = false;
}

template <class View, class Owner>
void OnClick(engine::Button* button, View* view, void (Owner::*handler)()) {
    button->onClick.AddListener([view, handler] { (view->*handler)(); });
}
} // namespace

engine::GameObject* StoryPopupTemplates::BuildGameOver(engine::GameObject* parent) {
    std::vector<engine::AnimationClip> clips = ViewTemplates::OpenCloseClips();
    auto* view = PopupRoot<GameOverPopupView>(parent, "GameOverPopupView", UIPopup::GameOver, std::move(clips));
    auto* player = view->gameObject().GetComponent<engine::AnimationPlayer>();
    player->MapTrigger(std::string(UIBase::anim_open), std::string(UIBase::anim_open));
    player->MapTrigger(std::string(UIBase::anim_close), std::string(UIBase::anim_close));
    engine::GameObject* root = &view->gameObject();
    ViewWidgets::BlurredBackdrop(root);
    engine::GameObject* card = Card(root, "Panel", kCentre, {0, 0}, {780, 980});
    Accent(card, 780);
    ViewWidgets::Label(card, "Title", "gameover_title", ViewWidgets::kTitleSize, kTop, {0, -120}, {700, 140});
    engine::TextLabel* text = ViewWidgets::Label(card, "WinWordText", "", 44.0f, kCentre, {0, 210}, {680, 220});
    view->mText = text;
    // What the game was worth: its jumps and the best, a badge (a star on each side when the
    // game matched the proven fewest), and the fewest possible when it did not.
    engine::TextLabel* result = ViewWidgets::Label(card, "ResultText", "", 50.0f, kCentre, {0, 50}, {720, 80});
    result->bold = true;
    view->ResultText = result;
    engine::TextLabel* badge = ViewWidgets::Label(card, "BadgeText", "", 42.0f, kCentre, {0, -40}, {580, 110});
    badge->color = {0.98f, 0.80f, 0.38f, 1.0f};
    badge->gameObject().SetActive(false);
    view->BadgeText = badge;
    engine::GameObject* stars = engine::GameObject::Create("BadgeStar", card);
    ViewWidgets::Element(stars, kCentre, {0, -40}, {720, 80});
    for (const float x : {-330.0f, 330.0f}) {
        engine::GameObject* star = engine::GameObject::Create("Star", stars);
        ViewWidgets::Element(star, kCentre, {x, 0}, {60, 60});
        auto* image = star->AddComponent<engine::Image>();
        image->sprite = engine::Sprite::Load("sprites/ui/star.svg", 0.0f, 128);
        image->preserveAspect = true;
        image->color = {0.98f, 0.80f, 0.38f, 1.0f};
        image->raycastTarget = false;
    }
    stars->SetActive(false);
    view->BadgeStar = stars;
    engine::TextLabel* fewest = ViewWidgets::Label(card, "FewestText", "", 40.0f, kCentre, {0, -120}, {700, 70});
    fewest->color = {0.84f, 0.86f, 0.90f, 1.0f};
    fewest->gameObject().SetActive(false);
    view->FewestText = fewest;
    // Shown only after the last level of the last chapter.
    engine::TextLabel* all = ViewWidgets::Label(card, "AllChaptersText", GameOverPopupView::kAllChaptersKey, 38.0f,
                                                kCentre, {0, -215}, {680, 120});
    all->color = {0.98f, 0.80f, 0.38f, 1.0f};
    view->AllChaptersText = all;
    all->gameObject().SetActive(false);
    constexpr Vec2 kButton{236, 120};
    engine::Button* replay =
        ViewWidgets::LabelledButton(card, "ReplayBtn", "gameover_replay", kBottom, {-250, 110}, kButton);
    OnClick(replay, view, &GameOverPopupView::ReplayBtn_OnClick);
    engine::Button* levels =
        ViewWidgets::LabelledButton(card, "LevelsBtn", "gameover_levels", kBottom, {0, 110}, kButton);
    OnClick(levels, view, &GameOverPopupView::LevelsBtn_OnClick);
    engine::Button* next =
        ViewWidgets::LabelledButton(card, "NextBtn", GameOverPopupView::kNextKey, kBottom, {250, 110}, kButton);
    OnClick(next, view, &GameOverPopupView::NextGameBtn_OnClick);
    view->NextBtnText = next->gameObject().Find("Text")->GetComponent<LocalizedLabel>();
    // A phone held sideways: a wide card that fits the short screen, the lines closer together.
    auto* compact = root->AddComponent<engine::CompactLayout>();
    using engine::CompactLayout;
    compact->Add(card, CompactLayout::Placement::At(kCentre, {0, 0}, {1400, 860}));
    compact->Add(card->Find("Accent"), CompactLayout::Placement::At(kTop, {0.0f, -6.0f}, {1400, 12}));
    compact->Add(card->Find("Title"), CompactLayout::Placement::At(kTop, {0, -85}, {1200, 120}));
    compact->Add(&text->gameObject(), CompactLayout::Placement::At(kCentre, {0, 215}, {1200, 150}));
    compact->Add(&result->gameObject(), CompactLayout::Placement::At(kCentre, {0, 95}, {1200, 80}));
    compact->Add(&badge->gameObject(), CompactLayout::Placement::At(kCentre, {0, 10}, {580, 90}));
    compact->Add(stars, CompactLayout::Placement::At(kCentre, {0, 10}, {720, 80}));
    compact->Add(&fewest->gameObject(), CompactLayout::Placement::At(kCentre, {0, -70}, {1200, 70}));
    compact->Add(&all->gameObject(), CompactLayout::Placement::At(kCentre, {0, -160}, {1200, 100}));
    constexpr Vec2 kWideButton{300, 120};
    compact->Add(&replay->gameObject(), CompactLayout::Placement::At(kBottom, {-340, 100}, kWideButton));
    compact->Add(&levels->gameObject(), CompactLayout::Placement::At(kBottom, {0, 100}, kWideButton));
    compact->Add(&next->gameObject(), CompactLayout::Placement::At(kBottom, {340, 100}, kWideButton));
    return root;
}

engine::GameObject* StoryPopupTemplates::BuildStartWord(engine::GameObject* parent) {
    // "speak": fade and grow in, hold while the word is read, fade out, then close itself.
    engine::AnimationClip speak(std::string(StartWordPopupView::animparam_speak), kSpeakLength);
    speak.Float("", "alpha", {{0.0f, 0.0f}, {kFade, 1.0f}, {kSpeakLength - kFade, 1.0f}, {kSpeakLength, 0.0f}})
        .Scale("Panel", {{0.0f, {0.92f, 0.92f, 1.0f}}, {kFade, {1.0f, 1.0f, 1.0f}}})
        .AtEnd(std::string(StartWordPopupView::kAnimFinishEvent));
    std::vector<engine::AnimationClip> clips;
    clips.push_back(std::move(speak));
    auto* view = PopupRoot<StartWordPopupView>(parent, "StartWordPopupView", UIPopup::StartWord, std::move(clips));
    auto* player = view->gameObject().GetComponent<engine::AnimationPlayer>();
    player->MapTrigger(std::string(StartWordPopupView::animparam_speak), std::string(StartWordPopupView::animparam_speak));
    engine::GameObject* root = &view->gameObject();
    // The dim backdrop stops presses to the board while the word is spoken.
    ViewWidgets::Panel(root, {0.0f, 0.0f, 0.0f, 0.45f});
    engine::GameObject* card = Card(root, "Panel", kCentre, {0, 60}, {800, 620});
    Accent(card, 800);
    // The whole card takes the tap (and the desktop's Escape, which presses "CloseBtn").
    engine::GameObject* tapArea = engine::GameObject::Create("CloseBtn", card);
    ViewWidgets::Panel(tapArea, engine::Color::Clear());
    OnClick(tapArea->AddComponent<engine::Button>(), view, &StartWordPopupView::SpeakBtn_OnClick);
    view->StartWordText = ViewWidgets::Label(card, "StartWordText", "", 46.0f, kCentre, {0, 40}, {720, 440});
    engine::TextLabel* hint = ViewWidgets::Label(card, "TapText", "startword_tap", 32.0f, kBottom, {0, 60}, {720, 70});
    hint->color = {0.75f, 0.78f, 0.86f, 1.0f};
    return root;
}

engine::GameObject* StoryPopupTemplates::BuildRandomWords(engine::GameObject* parent) {
    // The word clip: the card fades in, holds and fades out; its end moves on to the next word.
    engine::AnimationClip word("word", kWordLength);
    word.Float("Panel", "alpha", {{0.0f, 0.0f}, {kFade, 1.0f}, {kWordLength - kFade, 1.0f}, {kWordLength, 0.0f}})
        .AtEnd(std::string(RandomWordPopupView::kPlayOverEvent));
    // "ToPlay" false: the card is hidden at once.
    engine::AnimationClip hide("hide", 0.0f);
    hide.Float("Panel", "alpha", {{0.0f, 0.0f}});
    std::vector<engine::AnimationClip> clips;
    clips.push_back(std::move(word));
    clips.push_back(std::move(hide));
    auto* view = PopupRoot<RandomWordPopupView>(parent, "RandomWordPopupView", UIPopup::RandomWords, std::move(clips));
    engine::GameObject* root = &view->gameObject();
    auto* player = root->GetComponent<engine::AnimationPlayer>();
    player->MapBool(std::string(RandomWordPopupView::kToPlay), "word", "hide");
    // Just below the top bar, a small speech card, hidden between words; the board camera moves
    // it beside the board where the screen leaves room, and fits the board clear of it. The
    // level goes on under the words: presses pass through the card to the board.
    engine::GameObject* card = Card(root, "Panel", kTop, {0, -300}, {820, 200});
    auto* cardGroup = card->AddComponent<engine::ViewGroup>();
    cardGroup->alpha = 0.0f;
    cardGroup->blocksRaycasts = false;
    Accent(card, 820);
    engine::TextLabel* text = ViewWidgets::Label(card, "WordText", "", 40.0f, kCentre, {0, -4}, {760, 170});
    // The strip and the words follow the card's size wherever it is placed.
    auto* strip = card->Find("Accent")->GetComponent<engine::RectTransform>();
    strip->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    strip->sizeDelta = {0.0f, 12.0f};
    auto* words = text->gameObject().GetComponent<engine::RectTransform>();
    words->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    words->anchoredPosition = {0.0f, -4.0f};
    words->sizeDelta = {-60.0f, -30.0f};
    view->SetParts(text, player);
    return root;
}
