// The plain views' building blocks.
#include "ui/ViewWidgets.h"

#include "ui/LocalizedLabel.h"

engine::Color ViewWidgets::BackgroundColor() { return {0.08f, 0.10f, 0.16f, 0.94f}; }
engine::Color ViewWidgets::CardColor() { return {0.15f, 0.19f, 0.29f, 0.97f}; }
engine::Color ViewWidgets::ButtonColor() { return {0.22f, 0.36f, 0.58f, 1.0f}; }
engine::Color ViewWidgets::TextColor() { return {0.96f, 0.96f, 0.92f, 1.0f}; }

engine::RectTransform* ViewWidgets::Element(engine::GameObject* object, engine::Vec2 anchor, engine::Vec2 position,
                                            engine::Vec2 size) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

engine::Image* ViewWidgets::Panel(engine::GameObject* object, engine::Color color) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) rect = object->AddComponent<engine::RectTransform>();
    rect->StretchToParent();
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::TextLabel* ViewWidgets::Label(engine::GameObject* parent, const std::string& name, const std::string& key,
                                      float fontSize, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    Element(object, anchor, position, size);
    auto* text = object->AddComponent<engine::TextLabel>();
    text->fontSize = fontSize;
    text->color = TextColor();
    if (!key.empty()) {
        auto* localized = object->AddComponent<LocalizedLabel>();
        localized->key = key;
        localized->label = text;
        localized->Refresh();
    }
    return text;
}

engine::Button* ViewWidgets::LabelledButton(engine::GameObject* parent, const std::string& name, const std::string& key,
                                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    Element(object, anchor, position, size);
    auto* image = object->AddComponent<engine::Image>();
    image->color = ButtonColor();
    auto* button = object->AddComponent<engine::Button>();
    engine::TextLabel* text = Label(object, "Text", key, kButtonTextSize, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    text->gameObject().GetComponent<engine::RectTransform>()->StretchToParent();
    return button;
}

void ViewWidgets::SetLocked(engine::Button* button, bool locked) {
    if (!button) return;
    button->interactable = !locked;
    if (auto* image = button->gameObject().GetComponent<engine::Image>()) {
        engine::Color c = ButtonColor();
        if (locked) c = {0.30f, 0.30f, 0.34f, 1.0f};
        image->color = c;
    }
}
