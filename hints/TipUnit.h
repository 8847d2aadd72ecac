// One entry of the hint list: its number, its state's look and words, and what a press on it does.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/TextLabel.h"
#include "hints/TipRecord.h"
#include "hints/TipUnitStatus.h"
#include "ui/LocalizedLabel.h"

class TipUnit : public engine::Component {
public:
    // The entry's number colours, set once by Init.
    static constexpr int kLockedColor[4] = {175, 171, 152, 255};
    static constexpr int kOpenColor[4] = {255, 246, 203, 255};
    // The state's words: dark on the bright look of a video ready, light on the others.
    static constexpr int kWordsOnBrightColor[4] = {28, 20, 8, 255};
    static constexpr int kWordsColor[4] = {245, 245, 235, 255};

    std::int32_t index = 0;
    TipUnitStatus Status = TipUnitStatus::Locked;
    // Set on the template: the look of each state, exactly one active.
    engine::Ref<engine::GameObject> Locked_Status;
    engine::Ref<engine::GameObject> LoadSuccess_Status;
    engine::Ref<engine::GameObject> LoadFailed_Status;
    engine::Ref<engine::GameObject> Unlock_Status;
    engine::Ref<engine::TextLabel> TipName;
    // The state in words, in the player's language (set on the template; may be absent).
    engine::Ref<LocalizedLabel> StateWords;
    // Set by the list before Init: the level whose record decides the state.
    std::function<TipRecord()> ReadCurrentLevel;

    // Number, state, then the number's colour by that first state.
    void Init(std::int32_t nIndex);
    void Refresh();
    // The entry's button.
    void Btn_OnClick();

    // The string-table key of the words for a state.
    static const char* WordsKey(TipUnitStatus status);

private:
    TipUnitStatus ComputeStatus() const;
};
