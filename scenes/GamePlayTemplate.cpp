// Authors the gameplay page, the settings page and the colouring-plan prompt.
// SPDX-License-Identifier: MIT
#include "scenes/GamePlayTemplate.h"

#include <string>
#include <vector>

#include "engine/AnimationPlayer.h"
#include "engine/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/render/CompactLayout.h"
#include "engine/render/Image.h"
#include "engine/render/ViewGroup.h"
#include "media/LanguageSetting.h"
#include "scenes/ViewRoot.h"
#include "scenes/ViewTemplates.h"
#include "ui/DrawPlanSelectView.h"
#include "ui/GamePlayView.h"
#include "ui/SettingView.h"
#include "ui/ViewAnchors.h"
#include "ui/ViewWidgets.h"

namespace {
using engine::Vec2;
using namespace ViewAnchors;

// A switch's "on" look: the live button colour; its "off" look: grey. The word on it says which,
// so the state never rests on colour alone.
constexpr engine::Color kOffColor{0.24f, 0.26f, 0.31f, 1.0f};
constexpr engine::Color kMarkColor{0.98f, 0.80f, 0.30f, 1.0f};
// The "no win from here" line: 52 design pixels are 18.8 px on a 360 x 640 screen; warm light
// words on an opaque dark band, about 14:1.
constexpr float kCueTextSize = 52.0f;
constexpr engine::Color kCueTextColor{0.99f, 0.87f, 0.52f, 1.0f};
constexpr engine::Color kCueBandColor{0.06f, 0.07f, 0.11f, 1.0f};

template <class View, class Owner>
void OnClick(engine::Button* button, View* view, void (Owner::*handler)()) {
    button->onClick.AddListener([view, handler] { (view->*handler)(); });
}

template <class View>
View* PageRoot(engine::GameObject* parent, const char* name, UIPage kind, std::vector<engine::AnimationClip> clips) {
    View* view = ViewRoot<View>(parent, name, std::move(clips));
    view->Type = UIType::Page;
    view->PageType = kind;
    return view;
}

// A bar across the whole width of the page at its top (1) or bottom (0), of a fixed height.
engine::GameObject* Bar(engine::GameObject* parent, const char* name, float edge, float height) {
    engine::GameObject* bar = engine::GameObject::Create(name, parent);
    auto* rect = bar->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.0f, edge}, {1.0f, edge});
    rect->pivot = {0.5f, edge};
    rect->anchoredPosition = {0.0f, 0.0f};
    rect->sizeDelta = {0.0f, height};
    bar->AddComponent<engine::Image>()->color = ViewWidgets::BackgroundColor();
    return bar;
}

// One look of a switch: a filled child covering the button with its word, and a tick or a dash.
engine::GameObject* SwitchLook(engine::GameObject* button, const char* name, const char* key, bool on) {
    engine::GameObject* look = engine::GameObject::Create(name, button);
    const bool half = button->GetComponent<engine::RectTransform>()->sizeDelta.x < 300.0f;
    engine::Image* fill = ViewWidgets::Panel(look, on ? ViewWidgets::ButtonColor() : kOffColor);
    fill->raycastTarget = false;
    engine::TextLabel* text = ViewWidgets::Label(look, "Text", key, ViewWidgets::kButtonTextSize, kCentre, {0, 0}, {0, 0});
    text->gameObject().GetComponent<engine::RectTransform>()->StretchToParent();
    if (!on) text->color = {0.80f, 0.80f, 0.80f, 1.0f};
    if (half) text->fontSize = ViewWidgets::kButtonTextSize * 0.8f; // two words fit on one line
    // A mark at the left edge: a bar of light when on, none when off.
    if (on) {
        engine::GameObject* mark = engine::GameObject::Create("Mark", look);
        auto* rect = mark->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        rect->pivot = {0.0f, 0.5f};
        rect->anchoredPosition = {0.0f, 0.0f};
        rect->sizeDelta = {14.0f, 0.0f};
        auto* image = mark->AddComponent<engine::Image>();
        image->color = kMarkColor;
        image->raycastTarget = false;
    }
    return look;
}

// A row of the settings page: its name on the left.
engine::GameObject* Row(engine::GameObject* parent, const char* name, const char* key, float y) {
    engine::GameObject* row = engine::GameObject::Create(name, parent);
    ViewWidgets::Element(row, kTop, {0, y}, {820, 130});
    // All the room left of the switch: a larger text size wraps the name in two lines.
    engine::TextLabel* label =
        ViewWidgets::Label(row, "Label", key, ViewWidgets::kButtonTextSize, {0.0f, 0.5f}, {190, 0}, {380, 130});
    label->horizontal = engine::TextAlign::Start;
    return row;
}

// The switches of the settings rows: right of the row's name.
constexpr Vec2 kSwitchSize{420, 120};
constexpr Vec2 kSwitchAt{200, 0};

// Button index of count sharing a settings row's switch place, with a fixed text and a mark
// (a bar of light at its left edge) that its view shows on the chosen one.
engine::Button* ChoiceButton(engine::GameObject* row, const std::string& name, const std::string& text,
                             std::size_t index, std::size_t count) {
    const float gap = 10.0f;
    const float width = (kSwitchSize.x - gap * static_cast<float>(count - 1)) / static_cast<float>(count);
    const float x = kSwitchAt.x - kSwitchSize.x / 2 + width / 2 + static_cast<float>(index) * (width + gap);
    engine::Button* button = ViewWidgets::LabelledButton(row, name, "", kCentre, {x, 0}, {width, kSwitchSize.y});
    engine::TextLabel* label = button->gameObject().Find("Text")->GetComponent<engine::TextLabel>();
    label->SetText(text);
    label->fontSize = ViewWidgets::kButtonTextSize * (count > 2 ? 0.75f : 0.85f);
    label->wrap = false;
    label->shrinkToFit = true;
    engine::GameObject* mark = engine::GameObject::Create("Selected", &button->gameObject());
    auto* rect = mark->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    rect->pivot = {0.0f, 0.5f};
    rect->sizeDelta = {14.0f, 0.0f};
    auto* image = mark->AddComponent<engine::Image>();
    image->color = kMarkColor;
    image->raycastTarget = false;
    return button;
}

// A pressable element without a look of its own (its switch looks are its children).
engine::Button* BareButton(engine::GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    ViewWidgets::Element(object, anchor, position, size);
    object->AddComponent<engine::Image>()->color = engine::Color::Clear();
    return object->AddComponent<engine::Button>();
}
} // namespace

engine::GameObject* GamePlayTemplate::BuildGamePlay(engine::GameObject* parent) {
    auto* view = PageRoot<GamePlayView>(parent, "GamePlayView", UIPage::GamePlay,
                                        ViewTemplates::OpenCloseClips(nullptr, "ReallyShow_Anim"));
    engine::GameObject* root = &view->gameObject();
    // No backdrop: the board shows through between the bars.
    engine::GameObject* top = Bar(root, "TopBar", 1.0f, 170);
    // The chapter icon just left of the level label, both in the middle of the bar.
    engine::GameObject* icon = engine::GameObject::Create("ChapterIcon", top);
    ViewWidgets::Element(icon, kCentre, {-100, 18}, {84, 84});
    auto* iconImage = icon->AddComponent<engine::Image>();
    iconImage->preserveAspect = true;
    iconImage->raycastTarget = false;
    icon->SetActive(false);
    view->ChapterIcon = iconImage;
    view->LevelText = ViewWidgets::Label(top, "LevelText", "", ViewWidgets::kTitleSize, kCentre, {50, 18}, {200, 100});
    // "2-1" fits; a single board's own name stays on one line, smaller if it must.
    view->LevelText->wrap = false;
    view->LevelText->shrinkToFit = true;
    // As wide as the room between the two buttons: a longer count ("Jumps: 12   Fewest: 30")
    // shrinks instead of running under them.
    engine::TextLabel* jumps = ViewWidgets::Label(top, "JumpCount", "", 40.0f, kCentre, {0, -52}, {330, 52});
    jumps->wrap = false;
    jumps->shrinkToFit = true;
    auto* counter = jumps->gameObject().AddComponent<JumpCountLabel>();
    counter->Label = jumps;
    view->JumpCount = counter;
    OnClick(ViewWidgets::LabelledButton(top, "BackBtn", "gameplay_return", {0.0f, 0.5f}, {150, 0}, {260, 120}), view,
            &GamePlayView::ReturnBtn_OnClick);
    OnClick(ViewWidgets::LabelledButton(top, "SettingBtn", "gameplay_settings", {1.0f, 0.5f}, {-150, 0}, {260, 120}),
            view, &GamePlayView::SettingBtn_OnClick);

    engine::GameObject* bottom = Bar(root, "BottomBar", 0.0f, 190);
    engine::Button* undo =
        ViewWidgets::LabelledButton(bottom, "UndoBtn", "gameplay_undo", kCentre, {-290, 0}, {270, 130});
    OnClick(undo, view, &GamePlayView::FallbackBtn_OnClick);
    view->UndoBtn = undo;
    engine::Button* restart =
        ViewWidgets::LabelledButton(bottom, "RestartBtn", "gameplay_restart", kCentre, {0, 0}, {270, 130});
    OnClick(restart, view, &GamePlayView::ResetBtn_OnClick);
    view->RestartBtn = restart;
    engine::Button* tip = ViewWidgets::LabelledButton(bottom, "TipBtn", "gameplay_hint", kCentre, {290, 0}, {270, 130});
    OnClick(tip, view, &GamePlayView::TipBtn_OnClick);
    view->TipBtn = &tip->gameObject();
    // A shared board has no hints: its share button takes the hint button's place.
    engine::Button* share =
        ViewWidgets::LabelledButton(bottom, "ShareBtn", "gameplay_share", kCentre, {290, 0}, {270, 130});
    OnClick(share, view, &GamePlayView::ShareBtn_OnClick);
    view->ShareBtn = &share->gameObject();
    share->gameObject().SetActive(false);

    // Over everything of the page while a jump plays out: stops presses, draws nothing.
    // Above the bottom bar once the position is proven lost: a line on its own opaque band (the
    // same contrast over any board), never pressed, so the board's cells under it still play;
    // the undo button turns into the way out meanwhile.
    engine::GameObject* cue = engine::GameObject::Create("NoWinCue", root);
    ViewWidgets::Element(cue, kBottom, {0, 270}, {860, 150});
    engine::Image* band = cue->AddComponent<engine::Image>();
    band->color = kCueBandColor;
    band->sprite = ViewWidgets::RoundedRect({860, 150});
    band->raycastTarget = false;
    engine::TextLabel* noWin =
        ViewWidgets::Label(cue, "Text", "gameplay_nowin", kCueTextSize, kCentre, {0, 0}, {800, 140});
    noWin->color = kCueTextColor;
    noWin->raycastTarget = false;
    cue->SetActive(false);
    view->NoWinCue = cue;

    engine::GameObject* mask = engine::GameObject::Create("Mask", root);
    ViewWidgets::Panel(mask, engine::Color::Clear());
    mask->SetActive(false);
    view->Mask = mask;
    return root;
}

engine::GameObject* GamePlayTemplate::BuildSetting(engine::GameObject* parent) {
    auto* view = PageRoot<SettingView>(parent, "SettingView", UIPage::Setting, ViewTemplates::OpenCloseClips());
    engine::GameObject* root = &view->gameObject();
    // Opaque: the paused board behind would only show through as clutter.
    engine::Color backdrop = ViewWidgets::BackgroundColor();
    backdrop.a = 1.0f;
    ViewWidgets::Panel(root, backdrop);
    // Back at the top left, as on the gameplay page: the rows take the rest of a small phone's
    // screen, at any text size.
    engine::TextLabel* title =
        ViewWidgets::Label(root, "Title", "settings_title", ViewWidgets::kTitleSize, kTop, {140, -150}, {540, 140});
    title->wrap = false;
    title->shrinkToFit = true;
    OnClick(ViewWidgets::LabelledButton(root, "CloseBtn", "settings_close", kTop, {-280, -150}, {260, 120}), view,
            &SettingView::CloseBtn_OnClick);

    // Eight rows and the development row fit a 360 x 640 phone's canvas inside its safe area.
    float y = -300;
    constexpr float kStep = 138;

    engine::GameObject* music = Row(root, "MusicRow", "settings_music", y);
    engine::Button* bgm = BareButton(music, "BGMBtn", kCentre, kSwitchAt, kSwitchSize);
    view->BGM_Open = SwitchLook(&bgm->gameObject(), "BGM_Open", "settings_on", true);
    view->BGM_Close = SwitchLook(&bgm->gameObject(), "BGM_Close", "settings_off", false);
    OnClick(bgm, view, &SettingView::BGMBtn_OnClick);

    y -= kStep;
    engine::GameObject* sound = Row(root, "SoundRow", "settings_soundeffects", y);
    engine::Button* se = BareButton(sound, "SEBtn", kCentre, kSwitchAt, kSwitchSize);
    view->SE_Open = SwitchLook(&se->gameObject(), "SE_Open", "settings_on", true);
    view->SE_Close = SwitchLook(&se->gameObject(), "SE_Close", "settings_off", false);
    OnClick(se, view, &SettingView::SEBtn_OnClick);

    // Story shown or play only: two buttons, the chosen one lit.
    y -= kStep;
    engine::GameObject* story = Row(root, "StoryRow", "settings_storytext", y);
    constexpr Vec2 kHalfSize{205, 120};
    engine::Button* storyBtn = BareButton(story, "StoryBtn", kCentre, {97.5f, 0}, kHalfSize);
    view->Story_Open = SwitchLook(&storyBtn->gameObject(), "Story_Open", "settings_story", true);
    view->Story_Close = SwitchLook(&storyBtn->gameObject(), "Story_Close", "settings_story", false);
    OnClick(storyBtn, view, &SettingView::StoryBtn_OnClick);
    engine::Button* playOnly = BareButton(story, "PlayOnlyBtn", kCentre, {302.5f, 0}, kHalfSize);
    view->PlayOnly_Open = SwitchLook(&playOnly->gameObject(), "PlayOnly_Open", "settings_playonly", true);
    view->PlayOnly_Close = SwitchLook(&playOnly->gameObject(), "PlayOnly_Close", "settings_playonly", false);
    OnClick(playOnly, view, &SettingView::PlayOnlyBtn_OnClick);

    // One button per offered language, named in its own language.
    y -= kStep;
    engine::GameObject* language = Row(root, "LanguageRow", "settings_language", y);
    const std::vector<engine::LocaleInfo>& locales = engine::Localization::Locales();
    for (std::size_t i = 0; i < locales.size(); ++i) {
        engine::Button* button =
            ChoiceButton(language, "Lang_" + locales[i].code, locales[i].displayName, i, locales.size());
        // Each name in a font that has its letters.
        button->gameObject().Find("Text")->GetComponent<engine::TextLabel>()->fontFamily = locales[i].font;
        const std::string code = locales[i].code;
        button->onClick.AddListener([view, code] { view->LanguageBtn_OnClick(code); });
        view->LanguageBtns.emplace_back(&button->gameObject());
    }

    // Reduced motion: fades in place of zooms and slides, a still sky.
    y -= kStep;
    engine::GameObject* motion = Row(root, "MotionRow", "settings_motion", y);
    engine::Button* motionBtn = BareButton(motion, "MotionBtn", kCentre, kSwitchAt, kSwitchSize);
    view->Motion_Open = SwitchLook(&motionBtn->gameObject(), "Motion_Open", "settings_on", true);
    view->Motion_Close = SwitchLook(&motionBtn->gameObject(), "Motion_Close", "settings_off", false);
    OnClick(motionBtn, view, &SettingView::MotionBtn_OnClick);

    // The text size: one button per size, the chosen one lit.
    y -= kStep;
    engine::GameObject* textSize = Row(root, "TextSizeRow", "settings_textsize", y);
    const auto& sizes = LanguageSetting::kTextSizes;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const int percent = sizes[i];
        engine::Button* button =
            ChoiceButton(textSize, "Size_" + std::to_string(percent), std::to_string(percent) + "%", i, sizes.size());
        button->onClick.AddListener([view, percent] { view->TextSizeBtn_OnClick(percent); });
        view->TextSizeBtns.emplace_back(&button->gameObject());
    }

    // Whether the gameplay page says when the position can no longer be won.
    y -= kStep;
    engine::GameObject* cue = Row(root, "NoWinCueRow", "settings_nowincue", y);
    engine::Button* cueBtn = BareButton(cue, "NoWinCueBtn", kCentre, kSwitchAt, kSwitchSize);
    view->NoWinCue_Open = SwitchLook(&cueBtn->gameObject(), "NoWinCue_Open", "settings_on", true);
    view->NoWinCue_Close = SwitchLook(&cueBtn->gameObject(), "NoWinCue_Close", "settings_off", false);
    OnClick(cueBtn, view, &SettingView::NoWinCueBtn_OnClick);

    // The coach marks of the first levels again.
    y -= kStep;
    engine::GameObject* tips = Row(root, "TipsRow", "settings_tips", y);
    OnClick(ViewWidgets::LabelledButton(tips, "ShowTipsBtn", "settings_tipsagain", kCentre, kSwitchAt, kSwitchSize),
            view, &SettingView::ShowTipsAgainBtn_OnClick);

#if defined(QUORBEL_DEV_LOGGING)
    // Development builds only: progress without playing, for trying later levels.
    y -= kStep + 40;
    engine::GameObject* dev = engine::GameObject::Create("DevRow", root);
    ViewWidgets::Element(dev, kTop, {0, y}, {820, 130});
    OnClick(ViewWidgets::LabelledButton(dev, "UnlockAllBtn", "settings_unlockall", kCentre, {-275, 0}, {260, 120}),
            view, &SettingView::UnlockAllBtn_OnClick);
    OnClick(ViewWidgets::LabelledButton(dev, "UnlockHalfBtn", "settings_unlockhalf", kCentre, {0, 0}, {260, 120}), view,
            &SettingView::UnlockHalfBtn_OnClick);
    OnClick(ViewWidgets::LabelledButton(dev, "FrameRateBtn", "settings_framerate", kCentre, {275, 0}, {260, 120}), view,
            &SettingView::FrameRateBtn_OnClick);
    for (const char* name : {"UnlockAllBtn", "UnlockHalfBtn", "FrameRateBtn"})
        dev->Find(std::string(name) + "/Text")->GetComponent<engine::TextLabel>()->fontSize = 38.0f; // three to a row
#endif

    // A phone held sideways: the rows in two columns, the development row under them.
    using engine::CompactLayout;
    auto* compact = root->AddComponent<CompactLayout>();
    compact->Add(root->Find("Title"), CompactLayout::Placement::At(kTop, {0, -85}, {800, 130}));
    const struct {
        const char* row;
        Vec2 at;
    } kCompactRows[] = {{"MusicRow", {-440, -215}},    {"SoundRow", {-440, -355}},   {"StoryRow", {-440, -495}},
                        {"LanguageRow", {-440, -635}}, {"NoWinCueRow", {440, -215}}, {"MotionRow", {440, -355}},
                        {"TextSizeRow", {440, -495}},  {"TipsRow", {440, -635}},     {"DevRow", {0, -775}}};
    for (const auto& r : kCompactRows)
        compact->Add(root->Find(r.row), CompactLayout::Placement::At(kTop, r.at, {820, 130}));
    compact->Add(root->Find("CloseBtn"), CompactLayout::Placement::At(kTop, {-700, -85}, {260, 120}));
    return root;
}

engine::GameObject* GamePlayTemplate::BuildDrawPlanSelect(engine::GameObject* parent) {
    auto* view = ViewRoot<DrawPlanSelectView>(parent, "DrawPlanSelectView", ViewTemplates::OpenCloseClips());
    engine::GameObject* root = &view->gameObject();
    view->Type = UIType::Popup;
    ViewWidgets::BlurredBackdrop(root);
    engine::GameObject* card = engine::GameObject::Create("Panel", root);
    ViewWidgets::Element(card, kCentre, {0, 0}, {760, 600});
    card->AddComponent<engine::Image>()->color = ViewWidgets::CardColor();
    view->QuestionText = ViewWidgets::Label(card, "QuestionText", "", 48.0f, kTop, {0, -170}, {680, 260});
    engine::Button* yes = ViewWidgets::LabelledButton(card, "YesBtn", "", kBottom, {-180, 110}, {330, 120});
    engine::Button* no = ViewWidgets::LabelledButton(card, "NoBtn", "", kBottom, {180, 110}, {330, 120});
    view->YesText = yes->gameObject().Find("Text")->GetComponent<engine::TextLabel>();
    view->NoText = no->gameObject().Find("Text")->GetComponent<engine::TextLabel>();
    OnClick(yes, view, &DrawPlanSelectView::YesBtn_OnClick);
    OnClick(no, view, &DrawPlanSelectView::NoBtn_OnClick);
    return root;
}
