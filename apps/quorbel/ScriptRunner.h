// Scripted input and checks of what the player sees, for end-to-end runs. One command a line:
//   tap <object path> | tap X Y      press and release (two frames); a path is pressed directly,
//                                    without the hit test, a point goes through it
//   tap cell (X, Y)                  tap the open level run's cell at board position (X, Y)
//   press <object path> | press X Y  a pointer press and release through the hit test (two
//                                    frames): at the centre of the element's rectangle (a view
//                                    element) or of its position on screen (a world object), so
//                                    whatever is drawn on top, a blocking mask too, gets it
//   hold <object path> | hold X Y    pointer down only (one frame), for holding a button
//   release <object path> | release X Y
//   key <name>                       press and release a key ("F2", "U"; two frames)
//   button <name>                    press and release a controller button ("A", "DPadDown";
//                                    two frames), plugging a controller in first if none is
//   stick X Y                        hold the left stick at that deflection (-1 .. 1, y up;
//                                    one frame); "stick 0 0" lets go
//   pad connect | pad disconnect     plug a controller in / pull one out (one frame)
//   wait <frames> | wait <seconds>s  run that many frames / until that much game time passed
//   wait page <name>                 run frames until the page is the current one (at most
//                                    kWaitPageFrames; the run stops at that frame's end)
//   screenshot <file>                write what the screen shows as a PNG
//   quit                             stop the game
//   expect active <path> | expect inactive <path>   the object's active-in-hierarchy flag
//   expect text <path> "<text>"      the text a shown view or world text label at path shows
//                                    (\" and \\ escape a quote and a backslash)
//   expect page <name>               the UI manager's current page (MainMenu, GamePlay, ...)
//   expect popup <name> | expect no popup <name>    whether the popup is open (GameOver, ...)
//   expect file <name> "<text>"      the data folder's file holds the text (\n a line break),
//                                    waiting for a write under way (at most kWaitPageFrames)
//   expect no file <name>            the data folder has no such file
//   expect focus <path> | expect focus board   the keyboard focus is on that control, its ring
//                                    shown / on the board of the gameplay page
//   expect no focus ring             the ring is hidden (a pointer was used last)
//   expect touch targets             every button a press can reach now is at least the
//                                    screen's touch-target size tall and wide and lies inside
//                                    its safe area
// Blank lines and lines starting with '#' are skipped. Object paths are "Root/Child/..." in
// any open scene; X Y are screen pixels from the top left.
//
// A popup counts as open while the UI manager has it recorded or its view's root is shown: the
// unrecorded popups (the hint views, the studio) are open exactly while shown, and a recorded
// one closing by its animation stays open until its root is hidden.
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vec2.h"
#include "engine/render/Rect.h"

namespace engine {
class Engine;
class GameObject;
} // namespace engine

class ScriptRunner {
public:
    // How long `wait page` waits at most: 20 s of 1/60 s frames, more than any opening takes.
    static constexpr int kWaitPageFrames = 1200;

    struct Command {
        enum class Kind {
            Tap,
            TapCell,
            Press,
            Hold,
            Release,
            Key,
            PadButton,
            Stick,
            PadConnect,
            Drag,
            Wheel,
            Wait,
            WaitSeconds,
            WaitPage,
            Screenshot,
            Quit,
            ExpectActive,
            ExpectInactive,
            ExpectText,
            ExpectToast,
            ExpectClipboard,
            ExpectBoardCode,
            ExpectPage,
            ExpectPopup,
            ExpectNoPopup,
            ExpectFile,
            ExpectNoFile,
            ExpectTouchTargets,
            ExpectFocus,
            ExpectNoFocusRing,
        } kind = Kind::Quit;
        std::string path;   // object path, or empty for a point
        float x = 0, y = 0; // the point, when path is empty; the board position of a cell; a
                            // drag's start; wheel: x the notches
        float x2 = 0, y2 = 0; // drag: where it ends
        int frames = 0;     // wait
        double seconds = 0; // wait ...s
        std::string file;   // screenshot
        int key = 0;        // key (an engine::KeyCode); button: an engine::PadButton; pad: 1 connect
        int modifier = 0;   // key held around it ("key Shift+Left"), or 0
        std::string text;   // expect text: the text; expect/wait page, popup: the value name
        int value = 0;      // expect/wait page, expect popup: the UIPage or UIPopup value
        int line = 0;
    };
    struct Script {
        std::string name; // the file, or what the caller called the text; starts every message
        std::vector<Command> commands;
    };
    struct Result {
        bool passed = true;
        bool quit = false;   // the script asked the game to stop
        std::string message; // "name:line: what went wrong" when it failed
    };
    using Screenshot = std::function<void(const std::string& file)>;

    // Throws std::invalid_argument "name:N: ..." naming the line of the first bad one.
    static Script Parse(std::string_view text, std::string name = "script");
    static Script Load(const std::filesystem::path& file);

    // Runs the commands, stepping the engine's frames, and stops at the first failed
    // expectation, missing object or error of the game, with "name:line: ..." saying which.
    static Result Run(engine::Engine& engine, const Script& script, const Screenshot& screenshot);

    // Parse and run in one (for tests): a bad line comes back as a failed result too.
    static Result RunText(engine::Engine& engine, std::string_view text, const Screenshot& screenshot = {},
                          std::string name = "script");
    static Result RunFile(engine::Engine& engine, const std::filesystem::path& file, const Screenshot& screenshot = {});

    // One check line ("expect ..."), answered at once without running a frame: for a caller
    // whose frames run elsewhere (the browser page's test). Anything but one check fails.
    static Result Check(engine::Engine& engine, std::string_view line);
    // Where a real press on the object at path lands, in screen pixels, as `press` finds it;
    // throws std::runtime_error naming the path when it is missing or has no place on screen.
    static engine::Vec2 PressPoint(engine::Engine& engine, std::string_view path);

    // A button a press can reach now (shown, interactable, and the one the hit test finds at its
    // centre), with its bounds in screen pixels from the top left.
    struct PressableButton {
        std::string path;
        engine::Rect screen;
    };
    static std::vector<PressableButton> PressableButtons(engine::Engine& engine);

    // The object at a path in any open scene, or nullptr.
    static engine::GameObject* FindObject(engine::Engine& engine, std::string_view path);
};
