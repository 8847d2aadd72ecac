// The random-word popup: the level's random words, one after another while the level is played.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "board/GridGraph.h"
#include "core/CoroutineHandler.h"
#include "engine/AnimationPlayer.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/TextLabel.h"
#include "ui/UIBase.h"

// Each word waits IntervalSeconds, then plays the word clip (bool "ToPlay"), whose end moves on
// to the next word, back to the first after the last. Presses pass through to the board.
class RandomWordPopupView : public UIBase {
public:
    // The pause before each word, in seconds of game time.
    static constexpr float IntervalSeconds = 5.0f;
    static constexpr std::string_view kToPlay = "ToPlay";
    // The animation event the word clip ends with.
    static constexpr std::string_view kPlayOverEvent = "RandomPlayOver_Anim";

    // The level's board, given just before the popup opens.
    std::optional<::GridGraph> GridGraph;

    RandomWordPopupView();

    // Set when the template is built.
    void SetParts(engine::TextLabel* rRandomWordText, engine::AnimationPlayer* rAnimator);

    bool disableDefaultAnim() const override { return true; }
    // Starts the words from the first one when the board has any.
    void Open() override;
    // Hides the popup and stops the words.
    void Close() override;
    // The end of the word clip: the next word, after the pause.
    void RandomPlayOver_Anim();
    // The hint overview is open: the words stop.
    void Pause();
    // The hint overview is closed: the words start again from the first one.
    void Continue();

    // For the tests and scripts: the word shown next, and whether a pause is running.
    std::int32_t RandomWordIndex() const { return mRandomWordIndex; }
    bool IsWaiting() const;

private:
    static engine::Routine WordRoutine(engine::Ref<RandomWordPopupView> rView);
    bool HasWords() const { return GridGraph.has_value() && !GridGraph->RandomWords.empty(); }
    void StartRoutine();
    void StopRoutine();
    void ShowWord();
    void SetToPlay(bool bToPlay);

    std::optional<Tovrin::Core::CoroutineHandler> mCorHandler;
    std::int32_t mRandomWordIndex = 0;
    bool mWaiting = false;
    engine::Ref<engine::TextLabel> mRandomWordText;
    engine::Ref<engine::AnimationPlayer> mAnimator;
};
