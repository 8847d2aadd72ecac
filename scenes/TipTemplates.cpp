// Builds the hint list, its entry and the hint detail.
// SPDX-License-Identifier: MIT
#include "scenes/TipTemplates.h"

#include <memory>
#include <string>

#include "engine/AnimationPlayer.h"
#include "engine/GameObject.h"
#include "engine/render/CompactLayout.h"
#include "engine/render/Image.h"
#include "engine/render/RectMask.h"
#include "engine/render/Sprite.h"
#include "engine/render/ViewGroup.h"
#include "hints/TipDetailView.h"
#include "hints/TipOverviewView.h"
#include "hints/TipUnit.h"
#include "scenes/ViewRoot.h"
#include "scenes/ViewTemplates.h"
#include "ui/DesktopKeys.h"
#include "ui/LocalizedLabel.h"
#include "ui/ScrollView.h"
#include "ui/ViewAnchors.h"
#include "ui/ViewWidgets.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace ViewAnchors;
// Three wide entries a row: the number and the state's words fit side by side on a phone.
constexpr int kColumns = 3;
constexpr Vec2 kEntrySize{224.0f, 176.0f};
constexpr Vec2 kEntrySpacing{244.0f, 196.0f};
constexpr Vec2 kCardSize{800.0f, 1500.0f};
// The list's edges from the card's top and bottom: under the title, above the Back button.
constexpr float kListTop = 200.0f;
constexpr float kListBottom = 200.0f;

// The root comes back inactive, so callers can fill in the remaining fields before the view is
// first shown. The clips are moved on to ViewRoot, which gives each a trigger of its own name.
template <class View>
View* PopupViewRoot(GameObject* parent, const char* name, std::vector<engine::AnimationClip> clips) {
    View* view = ViewRoot<View>(parent, name, std::move(clips));
    view->Type = UIType::Popup;
    return view;
}

// The listener keeps a raw pointer, so the owner must live as long as the button can be pressed;
// here both sit in one object tree. Owner is deduced from both arguments, so the handler must be
// declared in the owner's own class: one inherited from a base would not compile.
template <class Owner>
void OnClick(engine::Button* button, Owner* owner, void (Owner::*handler)()) {
    button->onClick.AddListener([owner, handler] { (owner->*handler)(); });
}

// A picture or fill over the whole parent that takes no presses (they reach the button).
GameObject* Look(GameObject* parent, const char* name, Color color, std::shared_ptr<engine::Sprite> glyph = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    ViewWidgets::Panel(object, color)->raycastTarget = false;
    if (glyph) {
        GameObject* icon = GameObject::Create("Icon", object);
        // The top left corner, beside the number; the words below say the same.
        ViewWidgets::Element(icon, {0.0f, 1.0f}, {36.0f, -50.0f}, {44.0f, 44.0f});
        auto* image = icon->AddComponent<engine::Image>();
        image->sprite = std::move(glyph);
        image->preserveAspect = true;
        image->raycastTarget = false;
    }
    return object;
}

// The name is completed to a path: "lock" loads sprites/ui/lock.svg.
std::shared_ptr<engine::Sprite> Glyph(const char* name) {
    return engine::Sprite::Load(std::string("sprites/ui/") + name + ".svg", 0.0f, 128);
}

engine::AnimationClip AppearClip() {
    constexpr float kLength = 0.18f;
    engine::AnimationClip clip("appear", kLength);
    clip.Float("", "alpha", {{0.0f, 0.0f}, {kLength, 1.0f}})
        .Scale("", {{0.0f, {0.85f, 0.85f, 1.0f}}, {kLength, {1.0f, 1.0f, 1.0f}}});
    return clip;
}

engine::AnimationClip ChangeClip() {
    // The new step fades in over the last one's picture.
    engine::AnimationClip clip("change", TipTemplates::kChangeLength);
    // Starts at 0.35 and not at 0, so a new step dims the picture without making it vanish.
    clip.Float("", "color.a", {{0.0f, 0.35f}, {TipTemplates::kChangeLength, 1.0f}});
    return clip;
}
} // namespace

GameObject* TipTemplates::BuildTipUnit(GameObject* parent) {
    GameObject* root = GameObject::Create("TipUnit", parent);
    root->SetActive(false);
    ViewWidgets::Element(root, {0.5f, 1.0f}, {0.0f, 0.0f}, kEntrySize);
    root->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.0f}; // the button's hit area
    auto* button = root->AddComponent<engine::Button>();
    auto* unit = root->AddComponent<TipUnit>();
    // Each entry shows as soon as it is made, fading and growing in quickly.
    root->AddComponent<engine::ViewGroup>();
    auto* appear = root->AddComponent<engine::AnimationPlayer>();
    appear->AddClip(AppearClip());
    appear->SetDefaultClip("appear");
    unit->Locked_Status = Look(root, "Locked_Status", {0.20f, 0.21f, 0.25f, 1.0f}, Glyph("lock"));
    unit->LoadFailed_Status = Look(root, "LoadFailed_Status", {0.30f, 0.30f, 0.34f, 1.0f}, Glyph("play"));
    unit->LoadSuccess_Status = Look(root, "LoadSuccess_Status", {0.85f, 0.55f, 0.15f, 1.0f}, Glyph("play"));
    unit->Unlock_Status = Look(root, "Unlock_Status", ViewWidgets::ButtonColor());
    unit->TipName = ViewWidgets::Label(root, "TipName", "", 64.0f, {0.5f, 1.0f}, {0.0f, -52.0f}, {120.0f, 84.0f});
    unit->TipName->raycastTarget = false;
    // The state in words under the number: the glyph and colour never say it alone.
    engine::TextLabel* words = ViewWidgets::Label(root, "StateWords", "tipoverview_locked", 32.0f, {0.5f, 0.0f},
                                                  {0.0f, 44.0f}, {208.0f, 80.0f});
    words->raycastTarget = false;
    words->wrap = true; // "Watch a video" takes two lines
    unit->StateWords = words->gameObject().GetComponent<LocalizedLabel>();
    OnClick(button, unit, &TipUnit::Btn_OnClick);
    root->SetActive(true);
    return root;
}

GameObject* TipTemplates::BuildTipOverview(GameObject* parent) {
    auto* view = PopupViewRoot<TipOverviewView>(parent, "TipOverviewView", ViewTemplates::OpenCloseClips());
    view->PopupType = UIPopup::TipOverview;
    view->waitTime = 0.0f; // every entry at once
    view->ColumnCount = kColumns;
    view->EntrySpacing = kEntrySpacing;
    GameObject* root = &view->gameObject();
    ViewWidgets::BlurredBackdrop(root);
    GameObject* card = GameObject::Create("Panel", root);
    ViewWidgets::Card(card, kCentre, {0.0f, 0.0f}, kCardSize);
    ViewWidgets::Label(card, "Title", "tipoverview_title", ViewWidgets::kTitleSize, kTop, {0, -110}, {700, 140});
    // The list between the title and the Back button: it clips its entries and scrolls, so a
    // long solution never reaches the button or the card's edge.
    GameObject* list = GameObject::Create("List", card);
    auto* area = list->AddComponent<engine::RectTransform>();
    area->StretchToParent();
    area->SetOffsetMin({20.0f, kListBottom});
    area->SetOffsetMax({-20.0f, -kListTop});
    list->AddComponent<engine::Image>()->color = Color::Clear(); // a drag may start between entries
    list->AddComponent<engine::RectMask>();
    auto* scroll = list->AddComponent<ScrollView>();
    scroll->KeyStep = kEntrySpacing.y;
    scroll->WheelStep = kEntrySpacing.y;
    // Keys scroll the list while it is the top popup (not under the hint detail).
    scroll->TakesKeys = [view] { return DesktopKeys::TopCoveringPopup() == view; };
    scroll->ArrowsScroll = false; // the arrows move the focus through the entries

    GameObject* content = GameObject::Create("Content", list);
    auto* contentRect = content->AddComponent<engine::RectTransform>();
    contentRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    contentRect->pivot = {0.5f, 1.0f};
    contentRect->anchoredPosition = {0.0f, 0.0f};
    contentRect->sizeDelta = {kEntrySpacing.x * static_cast<float>(kColumns), kEntrySpacing.y};
    scroll->Content = contentRect;
    view->mContent = content;
    view->mScroll = scroll;
    view->TipUnitTemplate = &TipTemplates::BuildTipUnit;
    OnClick(ViewWidgets::LabelledButton(card, "CloseBtn", "tipoverview_return", kBottom, {0, 110}), view,
            &TipOverviewView::ReturnBtn_OnClick);
    // A phone held sideways: a wide card, the hints on the left and the button on the right.
    using engine::CompactLayout;
    auto* compact = root->AddComponent<CompactLayout>();
    compact->Add(card, CompactLayout::Placement::At(kCentre, {0, 0}, {1500, 880}));
    // The rounded corners stay round at either size.
    auto* cardImage = card->GetComponent<engine::Image>();
    auto* cardRect = card->GetComponent<engine::RectTransform>();
    compact->onChanged = [cardImage, cardRect] {
        cardImage->sprite = ViewWidgets::RoundedRect(cardRect->sizeDelta, ViewWidgets::kCornerRadius * 1.5f);
    };
    compact->Add(card->Find("Title"), CompactLayout::Placement::At(kTop, {0, -80}, {1300, 140}));
    // The list keeps its three columns (kEntrySpacing.x each) and scrolls over the card's height.
    compact->Add(list, CompactLayout::Placement::Stretched({20.0f, 40.0f}, {-720.0f, -170.0f}));
    compact->Add(card->Find("CloseBtn"), CompactLayout::Placement::At(kCentre, {420, -70}, ViewWidgets::kButtonSize));
    return root;
}

GameObject* TipTemplates::BuildTipDetail(GameObject* parent) {
    auto* view = PopupViewRoot<TipDetailView>(parent, "TipDetailView",
                                         ViewTemplates::OpenCloseClips(nullptr, "EndOpen_Anim", "BeginClose_Anim"));
    view->PopupType = UIPopup::TipDetail;
    GameObject* root = &view->gameObject();
    // Opaque: the page below would show through the picture's margins otherwise.
    Color background = ViewWidgets::BackgroundColor();
    background.a = 1.0f;
    ViewWidgets::Panel(root, background);
    ViewWidgets::Label(root, "Title", "tipdetail_step", ViewWidgets::kTitleSize, kTop, {-60, -120}, {300, 140});
    view->LevelName = ViewWidgets::Label(root, "LevelName", "", ViewWidgets::kTitleSize, kTop, {130, -120}, {160, 140});

    GameObject* picture = GameObject::Create("TipPicture", root);
    // Fills the space between the title and the buttons on any window shape; its picture is
    // drawn at its size in screen pixels (TipDetailView::SyncTipPicture).
    auto* area = picture->AddComponent<engine::RectTransform>();
    area->StretchToParent();
    area->SetOffsetMin({30.0f, 560.0f});
    area->SetOffsetMax({-30.0f, -200.0f});
    auto* image = picture->AddComponent<engine::Image>();
    image->raycastTarget = false;
    auto* change = picture->AddComponent<engine::AnimationPlayer>();
    change->AddClip(ChangeClip());
    change->SetDefaultClip("change");
    view->TipImage = image;
    view->ChangeAnim = change;

    engine::Button* before =
        ViewWidgets::LabelledButton(root, "BeforeBtn", "tipdetail_previous", kBottom, {-215, 480}, {400, 120});
    OnClick(before, view, &TipDetailView::BeforeBtn_OnClick);
    view->BeforeBtn = &before->gameObject();
    engine::Button* next =
        ViewWidgets::LabelledButton(root, "NextBtn", "tipdetail_next", kBottom, {215, 480}, {400, 120});
    OnClick(next, view, &TipDetailView::NextBtn_OnClick);
    view->NextBtn = &next->gameObject();
    OnClick(ViewWidgets::LabelledButton(root, "CloseBtn", "tipdetail_return", kBottom, {0, 150}), view,
            &TipDetailView::ReturnBtn_OnClick);
    // A phone held sideways: the picture on the left over the height, the buttons on the right.
    using engine::CompactLayout;
    auto* compact = root->AddComponent<CompactLayout>();
    compact->Add(picture, CompactLayout::Placement::Stretched({30.0f, 40.0f}, {-700.0f, -200.0f}));
    compact->Add(&before->gameObject(), CompactLayout::Placement::At({1.0f, 0.5f}, {-350, 150}, {400, 120}));
    compact->Add(&next->gameObject(), CompactLayout::Placement::At({1.0f, 0.5f}, {-350, 0}, {400, 120}));
    compact->Add(root->Find("CloseBtn"), CompactLayout::Placement::At({1.0f, 0.5f}, {-350, -170}, {400, 120}));
    return root;
}
