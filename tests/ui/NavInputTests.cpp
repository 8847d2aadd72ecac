// The one table of navigation actions: each key and its controller button ask for the same
// action and no other, Shift tells Tab from Shift+Tab, and only moves repeat.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "ui/NavInput.h"

namespace {

// Checks how keys and pad buttons map to navigation actions by queueing raw input, stepping one
// frame and asking NavInput about each action in the table. The answers are joined into a string
// of action numbers, so one comparison proves both that the expected action fired and that no
// other listed one did. A second test keeps keys down over many frames to tell repeating actions
// from one-shot ones.
constexpr NavAction kAll[] = {NavAction::Up,   NavAction::Down,     NavAction::Left,  NavAction::Right,
                              NavAction::Next, NavAction::Previous, NavAction::Press, NavAction::Back,
                              NavAction::Undo, NavAction::Restart,  NavAction::Hint,  NavAction::Settings};

// The actions asked for in the frame after `press` queues its input.
std::string Asked(const std::function<void(engine::Input&)>& press) {
    // A new engine for each call, so a key left down by one case cannot affect the next.
    engine::Engine engine;
    press(engine.GetInput());
    engine.Step();
    std::string asked;
    for (NavAction a : kAll)
        if (NavInput::Triggered(engine.GetInput(), a)) asked += std::to_string(static_cast<int>(a)) + " ";
    return asked;
}

// The trailing blank matches the one Asked appends after each number.
std::string Only(NavAction a) { return std::to_string(static_cast<int>(a)) + " "; }

TEST(NavInputTest, KeysAndControllerButtonsAskForTheSameActions) {
    using engine::KeyCode;
    using engine::PadButton;
    struct Case {
        NavAction action;
        KeyCode key;
        bool shift;
        PadButton pad; // None: the keyboard's only
    };
    const Case cases[] = {
        {NavAction::Up, KeyCode::Up, false, PadButton::DPadUp},
        {NavAction::Down, KeyCode::Down, false, PadButton::DPadDown},
        {NavAction::Left, KeyCode::Left, false, PadButton::DPadLeft},
        {NavAction::Right, KeyCode::Right, false, PadButton::DPadRight},
        {NavAction::Next, KeyCode::Tab, false, PadButton::RightShoulder},
        {NavAction::Previous, KeyCode::Tab, true, PadButton::LeftShoulder},
        {NavAction::Press, KeyCode::Return, false, PadButton::A},
        {NavAction::Press, KeyCode::Space, false, PadButton::None},
        {NavAction::Back, KeyCode::Escape, false, PadButton::B},
        {NavAction::Undo, KeyCode::Z, false, PadButton::X},
        {NavAction::Undo, KeyCode::Backspace, false, PadButton::None},
        {NavAction::Restart, KeyCode::R, false, PadButton::None},
        {NavAction::Hint, KeyCode::H, false, PadButton::Y},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        EXPECT_EQ(Asked([&](engine::Input& in) {
                      // Shift is queued ahead of the key, so it is already down when Tab arrives
                      // and the pair reads as Previous, not Next.
                      if (c.shift) in.QueueKey(KeyCode::Shift, true);
                      in.QueueKey(c.key, true);
                  }),
                  Only(c.action));
        if (c.pad != PadButton::None) {
            EXPECT_EQ(Asked([&](engine::Input& in) { in.QueuePadButton(c.pad, true); }), Only(c.action));
        }
    }
    EXPECT_EQ(Asked([](engine::Input& in) { in.QueuePadButton(engine::PadButton::Start, true); }),
              Only(NavAction::Settings));
    // Shift with an arrow pans a zoomed board: no move.
    EXPECT_EQ(Asked([](engine::Input& in) {
                  in.QueueKey(KeyCode::Shift, true);
                  in.QueueKey(KeyCode::Left, true);
              }),
              "");
}

TEST(NavInputTest, OnlyMovesRepeatWhileHeld) {
    engine::Engine engine;
    engine::Input& input = engine.GetInput();
    // Neither key is ever released, so both count as held for all 60 frames.
    input.QueueKey(engine::KeyCode::Down, true);
    input.QueueKey(engine::KeyCode::Return, true);
    int moves = 0, presses = 0;
    for (int frame = 0; frame < 60; ++frame) {
        engine.Step();
        moves += NavInput::Triggered(input, NavAction::Down) ? 1 : 0;
        presses += NavInput::Triggered(input, NavAction::Press) ? 1 : 0;
    }
    // The initial press accounts for one move, so a second one can come only from repeating.
    EXPECT_GT(moves, 1);
    EXPECT_EQ(presses, 1);
}

} // namespace
