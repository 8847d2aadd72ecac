// Parsing and running input scripts and their checks.
// SPDX-License-Identifier: MIT
#include "apps/quorbel/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "board/BoardCode.h"
#include "board/BoardLayout.h"
#include "board/CellExtras.h"
#include "board/GridNodeGO.h"
#include "board/LevelRunManager.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/KeyNames.h"
#include "engine/Scene.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/HitTester.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Toast.h"
#include "engine/render/WorldText.h"
#include "ui/FocusNavigator.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/UIPage.h"
#include "ui/UIPopup.h"

namespace {
using Command = ScriptRunner::Command;
using Kind = ScriptRunner::Command::Kind;

// Pairs a script word with an enum's number, so one set of lookups serves pages and popups alike.
// The number travels in Command::value and is compared with, or cast back to, the enum when the
// command runs.
struct NamedValue {
    const char* name;
    int value;
};
// Names match exactly, case included. A page left out of this table cannot be named in a script,
// and a failure message shows it only by its number.
constexpr NamedValue kPages[] = {
    {"None", static_cast<int>(UIPage::None)},         {"MainMenu", static_cast<int>(UIPage::MainMenu)},
    {"GamePlay", static_cast<int>(UIPage::GamePlay)}, {"LevelSelect", static_cast<int>(UIPage::LevelSelect)},
    {"Setting", static_cast<int>(UIPage::Setting)},
};
// The popup names that expect popup and expect no popup accept; the parser lists them in this
// order when a name is unknown.
constexpr NamedValue kPopups[] = {
    {"GameOver", static_cast<int>(UIPopup::GameOver)},       {"StartWord", static_cast<int>(UIPopup::StartWord)},
    {"RandomWords", static_cast<int>(UIPopup::RandomWords)}, {"TipOverview", static_cast<int>(UIPopup::TipOverview)},
    {"TipDetail", static_cast<int>(UIPopup::TipDetail)},     {"Studio", static_cast<int>(UIPopup::Studio)},
};

// Leaves out untouched when no name matches, so a caller has to go by the return value.
template <std::size_t N>
bool FindValue(const NamedValue (&table)[N], const std::string& name, int& out) {
    for (const NamedValue& v : table)
        if (name == v.name) {
            out = v.value;
            return true;
        }
    return false;
}

// The reverse lookup, for messages: a value without an entry, say 9, comes back as "#9", so a
// failure still tells what was found.
template <std::size_t N>
std::string NameOf(const NamedValue (&table)[N], int value) {
    for (const NamedValue& v : table)
        if (v.value == value) return v.name;
    return "#" + std::to_string(value);
}

template <std::size_t N>
std::string Names(const NamedValue (&table)[N]) {
    std::string out;
    // The separator goes before each name but the first, which gives "None, MainMenu, GamePlay"
    // and so on with no trailing comma.
    for (const NamedValue& v : table) out += (out.empty() ? "" : ", ") + std::string(v.name);
    return out;
}

// Also strips a carriage return, so a script saved with CRLF line ends parses like any other. Text
// of blanks alone gives an empty string.
std::string Trim(std::string_view s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\r");
    // Both ends are inclusive, hence the + 1: in " ab " b is 1 and e is 2, so two characters are
    // kept.
    return std::string(s.substr(b, e - b + 1));
}

// The first word and the trimmed rest.
std::pair<std::string, std::string> SplitWord(const std::string& s) {
    std::size_t sp = s.find_first_of(" \t");
    // A lone word has an empty rest, which is how the parser notices a missing argument. Callers
    // pass trimmed text; a leading blank would make the first word empty.
    if (sp == std::string::npos) return {s, {}};
    return {s.substr(0, sp), Trim(std::string_view(s).substr(sp))};
}

// The whole string must be the number: "1.5px" is refused because reading stops at the p.
// Surrounding blanks, a leading plus and an empty string are refused too. out may already be
// written when this returns false, as it is for "1.5px".
bool ParseFloat(const std::string& s, float& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// "X Y" as a screen point.
bool ParsePoint(const std::string& s, float& x, float& y) {
    std::size_t mid = s.find_first_of(" \t");
    // Splits at the first blank only, so "100 200 300" fails: its second half, "200 300", is not
    // one number. A failed call may have set x already.
    return mid != std::string::npos && ParseFloat(s.substr(0, mid), x) && ParseFloat(Trim(s.substr(mid)), y);
}

// A double-quoted string with \" and \\ that ends the line; false if it does not.
bool ParseQuoted(const std::string& s, std::string& out) {
    // The size test refuses a lone quote, which would otherwise be both the opening and the
    // closing one.
    if (s.size() < 2 || s.front() != '"') return false;
    out.clear();
    for (std::size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\\') {
            // A backslash must be followed by a quote, a backslash or an n, which stands for a
            // line break. Any other escape, or a backslash at the very end, makes the whole string
            // invalid.
            if (i + 1 >= s.size() || (s[i + 1] != '"' && s[i + 1] != '\\' && s[i + 1] != 'n')) return false;
            ++i;
            out += s[i] == 'n' ? '\n' : s[i];
        } else if (c == '"') {
            // The closing quote has to be the last character, so "Play" followed by another word
            // is refused instead of being cut short.
            return i + 1 == s.size();
        } else {
            out += c;
        }
    }
    // The text ran out before an unescaped closing quote.
    return false;
}

// For messages only: quotes inside the text are not escaped, so the result is not always a string
// that ParseQuoted would read back.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Thrown while running a command; Run turns it into the failed result.
struct Failure {
    // The bare reason; Run puts the script's name and the line number in front.
    std::string why;
};

// The result is never null, so callers use it without a check. Whether the object is shown is not
// looked at here.
engine::GameObject* Require(engine::Engine& engine, const std::string& path) {
    engine::GameObject* g = ScriptRunner::FindObject(engine, path);
    if (!g) throw Failure{"no object " + Quoted(path)};
    return g;
}

// Whether path names a part of a board cell that the cell has not made yet (it makes its
// markers, effect pictures and pips when first shown): such a part is not shown.
bool IsUnmadeCellPart(engine::Engine& engine, const std::string& path) {
    // Walks up the path one slash at a time. For "Grid/Cell/Marks/Dot" it tries "Grid/Cell/Marks",
    // then "Grid/Cell". Stopping at slash 0 keeps slash - 1 from wrapping round and avoids
    // searching for an empty parent.
    for (std::size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0;
         slash = path.rfind('/', slash - 1)) {
        engine::GameObject* g = ScriptRunner::FindObject(engine, std::string_view(path).substr(0, slash));
        if (!g) continue;
        // The nearest ancestor that exists decides, and the search goes no higher: it must be a
        // cell itself, and what remains of the path must be one a cell makes later. A mistyped
        // path therefore still counts as missing.
        return g->GetComponent<GridNodeGO>() != nullptr &&
               CellExtras::IsExtraPath(std::string_view(path).substr(slash + 1));
    }
    return false;
}

// For checks that make no sense without the views; the reference spares callers a null test.
// WaitPage does not use it, because there a missing manager counts as page None.
UIManager& RequireUI() {
    UIManager* ui = UIManager::Instance();
    if (!ui) throw Failure{"no UI manager: the game runs without its views"};
    return *ui;
}

// Where a real press on the object lands: its view rectangle's centre, or its position through
// the main camera.
engine::Vec2 ScreenCentre(engine::GameObject& target, const std::string& path) {
    if (auto* rt = target.GetComponent<engine::RectTransform>()) {
        engine::Canvas* canvas = rt->GetCanvas();
        if (!canvas) throw Failure{"cannot press " + Quoted(path) + ": its view element is on no canvas"};
        engine::Rect r = rt->LocalRect();
        // The centre is taken in the element's own coordinates and then mapped through the canvas
        // matrix, so the element's place in the canvas is accounted for before scaling to pixels.
        engine::Vec2 c = rt->CanvasMatrix().Apply({r.x + r.width / 2, r.y + r.height / 2});
        float s = canvas->ScaleFactor();
        // Canvas y grows upward while pointer y counts down from the top. With a screen 1950 px
        // high and a scale of 2, a canvas point (100, 200) becomes (200, 1550).
        return {c.x * s, static_cast<float>(engine::Screen::Height()) - c.y * s};
    }
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) throw Failure{"cannot press " + Quoted(path) + ": there is no main camera"};
    return camera->WorldToScreen(target.GetTransform().Position().XY());
}

std::string ShownText(engine::GameObject& target, const std::string& path) {
    // A hidden label is a failure, not an empty text, so expect text checks that the label is
    // shown as well as what it says.
    auto shown = [&](const engine::Component& label, const std::string& text) {
        if (!label.IsActiveAndEnabled()) throw Failure{"text label " + Quoted(path) + " is hidden"};
        return text;
    };
    if (auto* view = target.GetComponent<engine::TextLabel>()) return shown(*view, view->Text());
    if (auto* world = target.GetComponent<engine::WorldText>()) return shown(*world, world->Text());
    throw Failure{Quoted(path) + " has no text label"};
}

// Builds the path from the root down by putting each parent in front. expect focus compares this
// string exactly with the path in the script, so the script has to give the full path from the
// root.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.Name();
    for (const engine::GameObject* p = object.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

// An inactive object ends the whole branch. A button that is not interactable is left out, but its
// children are still visited. Parents come before their children in the list.
void CollectButtons(engine::GameObject& object, std::vector<engine::Button*>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (auto* button = object.GetComponent<engine::Button>(); button && button->IsInteractable()) out.push_back(button);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectButtons(*object.Child(i), out);
}

std::string Pixels(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

// The first button a press can reach that is smaller than a finger or under a notch, or "".
std::string TouchTargetFault(engine::Engine& engine) {
    const std::vector<ScriptRunner::PressableButton> buttons = ScriptRunner::PressableButtons(engine);
    // An empty list is itself a fault; otherwise the check would pass on a screen where nothing
    // can be pressed.
    if (buttons.empty()) return "no button can be pressed";
    // With a least size of 0 the size test below fails no button, and only the safe area counts.
    const float least = engine::Screen::TouchTargetPixels();
    const engine::Rect safe = engine::Screen::SafeArea();
    const auto height = static_cast<float>(engine::Screen::Height());
    // The safe area from the top left, as the buttons' rectangles are.
    const float top = height - safe.YMax(), bottom = height - safe.y;
    // With a least of 88 px, a side of 87.6 px passes (88.1 after the slack) and one of 87.4 px
    // fails. The same half pixel is allowed at the four edges of the safe area.
    constexpr float kSlack = 0.5f; // rounding of the layout's arithmetic
    for (const ScriptRunner::PressableButton& b : buttons) {
        const engine::Rect& r = b.screen;
        if (r.height + kSlack < least || r.width + kSlack < least)
            return Quoted(b.path) + " is " + Pixels(r.width) + " x " + Pixels(r.height) +
                   " px, under the touch target of " + Pixels(least) + " px";
        // Only y needed turning over: on a screen 1950 px high, a safe area from y 60 to 1850
        // gives a top of 100 and a bottom of 1890, while x runs the same way in both rectangles.
        if (r.x + kSlack < safe.x || r.XMax() > safe.XMax() + kSlack || r.y + kSlack < top ||
            r.YMax() > bottom + kSlack)
            return Quoted(b.path) + " at (" + Pixels(r.x) + ", " + Pixels(r.y) + ") " + Pixels(r.width) + " x " +
                   Pixels(r.height) + " px reaches outside the safe area";
    }
    return "";
}

// Either sign is enough: the manager has the popup on record, or the popup's view is active in the
// scene. So expect no popup passes only when both say it is closed.
bool PopupOpen(const UIManager& ui, UIPopup popup) {
    if (ui.IsPopupRecorded(popup)) return true;
    const UIBase* view = ui.PopupView(popup);
    const engine::GameObject* root = view ? view->Root.Get() : nullptr;
    return root && root->ActiveInHierarchy();
}

// The position travels in the command's float fields. The parser allows at most six digits, which
// a float holds exactly, so the casts back to int lose nothing.
engine::GameObject& RequireCell(const Command& c) {
    const std::string where =
        "(" + std::to_string(static_cast<int>(c.x)) + ", " + std::to_string(static_cast<int>(c.y)) + ")";
    LevelRunManager* run = LevelRunManager::Instance();
    if (!run || !run->GridParent.Get()) throw Failure{"no level run is open to tap cell " + where};
    NodePosition position{static_cast<int>(c.x), static_cast<int>(c.y)};
    // Cells are found by the name the board layout gives their position, so this lookup depends on
    // cells being named through the same function.
    engine::GameObject* cell = run->GridParent->Find(BoardLayout::CellName(position));
    if (!cell) throw Failure{"the board has no cell " + where};
    return *cell;
}

// Runs one parsed command. Input commands queue their events and then run frames, so the next
// command meets the game after it has had those frames. What cannot be done or does not hold is
// thrown as Failure, and Run adds the script line to it.
void Execute(engine::Engine& engine, const Command& c, const ScriptRunner::Screenshot& screenshot) {
    engine::Input& input = engine.GetInput();
    // Down and up are both queued before a frame runs, then two frames pass before the next
    // command.
    auto queueClick = [&](engine::Vec2 p) {
        input.QueuePointer(p, true);
        input.QueuePointer(p, false);
        engine.RunFrames(2);
    };
    switch (c.kind) {
    case Kind::Tap:
        if (c.path.empty()) {
            queueClick({c.x, c.y});
        } else {
            // Tap hands the object itself to the input queue and does not ask whether it is shown.
            // Press, below, requires it to be shown and clicks the screen point at its centre
            // instead.
            input.QueueTapObject(Require(engine, c.path));
            engine.RunFrames(2);
        }
        break;
    case Kind::TapCell:
        input.QueueTapObject(&RequireCell(c));
        engine.RunFrames(2);
        break;
    case Kind::Press:
        if (c.path.empty()) {
            queueClick({c.x, c.y});
        } else {
            engine::GameObject* target = ScriptRunner::FindObject(engine, c.path);
            // Tells the two reasons for a missing object apart: a cell part not made yet is
            // reported as not shown, while any other path falls through to Require and its "no
            // object" message.
            if (!target && IsUnmadeCellPart(engine, c.path))
                throw Failure{"cannot press " + Quoted(c.path) + ": it is not shown"};
            target = Require(engine, c.path);
            if (!target->ActiveInHierarchy()) throw Failure{"cannot press " + Quoted(c.path) + ": it is not shown"};
            queueClick(ScreenCentre(*target, c.path));
        }
        break;
    case Kind::Hold:
        // Nothing lets go at the end of this command: the pointer or object stays held through the
        // following commands until the script says release.
        if (c.path.empty())
            input.QueuePointer({c.x, c.y}, true);
        else
            input.QueuePressObject(Require(engine, c.path));
        engine.RunFrames(1);
        break;
    case Kind::Release:
        if (c.path.empty())
            input.QueuePointer({c.x, c.y}, false);
        else
            input.QueueReleaseObject(Require(engine, c.path));
        engine.RunFrames(1);
        break;
    case Kind::Key:
        // The modifier goes down before the key and comes up after it, so it is held at both
        // edges. Shift+Left gives Shift down, Left down, a frame, Left up, Shift up, a frame.
        if (c.modifier != 0) input.QueueKey(static_cast<engine::KeyCode>(c.modifier), true);
        input.QueueKey(static_cast<engine::KeyCode>(c.key), true);
        engine.RunFrames(1);
        input.QueueKey(static_cast<engine::KeyCode>(c.key), false);
        if (c.modifier != 0) input.QueueKey(static_cast<engine::KeyCode>(c.modifier), false);
        engine.RunFrames(1);
        break;
    case Kind::PadButton: {
        // A script need not say pad connect first. The connection gets a frame of its own here, so
        // the button press comes in a later frame.
        if (input.PadCount() == 0) {
            input.QueuePadConnected(true);
            engine.RunFrames(1);
        }
        const auto button = static_cast<engine::PadButton>(c.key);
        input.QueuePadButton(button, true);
        engine.RunFrames(1);
        input.QueuePadButton(button, false);
        engine.RunFrames(1);
        break;
    }
    case Kind::Stick:
        if (input.PadCount() == 0) input.QueuePadConnected(true);
        // No return to the centre is queued, so a script that wants the stick released has to say
        // stick 0 0.
        input.QueueStick({c.x, c.y});
        engine.RunFrames(1);
        break;
    case Kind::PadConnect:
        input.QueuePadConnected(c.key != 0);
        engine.RunFrames(1);
        break;
    case Kind::Drag: {
        // Down, six moves a frame apart (past any drag threshold on the way), up at the end.
        constexpr int kMoves = 6;
        input.QueuePointer({c.x, c.y}, true);
        engine.RunFrames(1);
        // The last step has t = 1, so the pointer is at the end point before it is let go. A drag
        // from x 100 to x 400 moves through 150, 200, 250, 300, 350 and 400.
        for (int i = 1; i <= kMoves; ++i) {
            const float t = static_cast<float>(i) / kMoves;
            input.QueuePointerMove({c.x + (c.x2 - c.x) * t, c.y + (c.y2 - c.y) * t});
            engine.RunFrames(1);
        }
        input.QueuePointer({c.x2, c.y2}, false);
        engine.RunFrames(1);
        break;
    }
    case Kind::Wheel:
        input.QueueWheel(c.x);
        engine.RunFrames(1);
        break;
    case Kind::Wait: engine.RunFrames(c.frames); break;
    case Kind::WaitSeconds: {
        // A tiny allowance, so 90 steps of 1/60 s make 1.5 s despite rounding.
        const double until = engine.Time() + c.seconds - 1e-9;
        // Generous, but finite: a stopped clock (time scale 0) must not hang the run.
        const int maxFrames = static_cast<int>(std::ceil(c.seconds * 6000.0)) + 600;
        // The wait is on game time, not on a count of frames. The limit for 1.5 s is 1.5 * 6000 +
        // 600 = 9600 frames; only a clock that has not got there by then makes the wait fail.
        if (!engine.RunUntil([&] { return engine.Time() >= until; }, maxFrames))
            throw Failure{"game time stood still during the wait (time scale " + std::to_string(engine.TimeScale()) +
                          ")"};
        break;
    }
    case Kind::WaitPage: {
        // Without a UI manager the page counts as None, so the wait can begin before the views
        // exist.
        const auto current = [] {
            const UIManager* ui = UIManager::Instance();
            return ui ? static_cast<int>(ui->CurrentPage()) : static_cast<int>(UIPage::None);
        };
        // A quit also ends the wait, and without a failure: Run sees the request right after this
        // command and ends the script as quit.
        if (!engine.RunUntil([&] { return current() == c.value || engine.QuitRequested(); },
                             ScriptRunner::kWaitPageFrames))
            throw Failure{"page " + c.text + " did not open within " + std::to_string(ScriptRunner::kWaitPageFrames) +
                          " frames, is " + NameOf(kPages, current())};
        break;
    }
    case Kind::Screenshot:
        // The callback may be empty, and then the command does nothing.
        if (screenshot) screenshot(c.file);
        break;
    case Kind::Quit: engine.Quit(); break;
    case Kind::ExpectActive:
    case Kind::ExpectInactive: {
        const bool want = c.kind == Kind::ExpectActive;
        // A cell's part it has not made yet is not shown; any other missing object is an error.
        engine::GameObject* g = ScriptRunner::FindObject(engine, c.path);
        // For a path that names nothing and is no unmade cell part, Require throws. Otherwise a
        // misspelt path would satisfy expect inactive without testing anything.
        const bool is = g || !IsUnmadeCellPart(engine, c.path) ? Require(engine, c.path)->ActiveInHierarchy() : false;
        if (is != want)
            throw Failure{"expected " + Quoted(c.path) + (want ? " active" : " inactive") + ", is " +
                          (is ? "active" : "inactive")};
        break;
    }
    case Kind::ExpectText: {
        // A cell makes its health label when it first draws a piece: until then it shows no text.
        const bool unmadeLabel = ScriptRunner::FindObject(engine, c.path) == nullptr &&
                                 c.path.ends_with("/HealthLabel") && IsUnmadeCellPart(engine, c.path);
        // An unmade health label reads as "", so expecting an empty text there passes. Any other
        // missing object fails in Require.
        const std::string shown = unmadeLabel ? std::string() : ShownText(*Require(engine, c.path), c.path);
        if (shown != c.text)
            throw Failure{"expected text " + Quoted(c.text) + " at " + Quoted(c.path) + ", shows " + Quoted(shown)};
        break;
    }
    case Kind::ExpectToast: {
        const std::string shown = engine::Toast::LastShown();
        if (shown != c.text) throw Failure{"expected toast " + Quoted(c.text) + ", the last one was " + Quoted(shown)};
        break;
    }
    case Kind::ExpectClipboard: {
        const std::string held = engine.Backend().ClipboardText();
        if (held != c.text) throw Failure{"expected the clipboard to hold " + Quoted(c.text) + ", it holds " + Quoted(held)};
        break;
    }
    case Kind::ExpectBoardCode: {
        const LevelRunManager* run = LevelRunManager::Instance();
        const GridGraph* board = run ? run->GetGridGraph() : nullptr;
        if (board == nullptr) throw Failure{"no board is being played to compare with " + Quoted(c.text)};
        // The comparison is between codes, not boards: the board being played is written out as a
        // code and must equal the script's text character for character.
        const std::string code = BoardCode::Write(*board);
        if (code != c.text) throw Failure{"expected the board of code " + Quoted(c.text) + ", plays " + Quoted(code)};
        break;
    }
    case Kind::ExpectFocus:
    case Kind::ExpectNoFocusRing: {
        FocusNavigator* focus = nullptr;
        // The first navigator found, in the order of the open scenes and their root objects, is
        // the one that is asked.
        for (engine::Scene* s : engine.Scenes().OpenScenes())
            for (engine::GameObject* root : s->RootObjects())
                if (focus == nullptr) focus = root->GetComponentInChildren<FocusNavigator>();
        if (focus == nullptr) throw Failure{"no focus: the game runs without its views"};
        const engine::GameObject* focused = focus->Focused();
        // The board comes before any focused object. The words "board" and "nothing" stand in for
        // a path, so expect focus nothing passes when neither the board nor an object has the
        // focus.
        const std::string is = focus->BoardHasFocus() ? std::string("board")
                               : focused != nullptr   ? PathOf(*focused)
                                                      : std::string("nothing");
        if (c.kind == Kind::ExpectNoFocusRing) {
            if (focus->RingShown()) throw Failure{"expected no focus ring, it shows on " + Quoted(is)};
            break;
        }
        if (is != c.path) throw Failure{"expected focus on " + Quoted(c.path) + ", is on " + Quoted(is)};
        // The right object is not enough: its ring must be visible as well. When no object is
        // focused the ring is not looked at.
        if (focused != nullptr && !focus->RingShown())
            throw Failure{"expected the focus ring on " + Quoted(c.path) + ", it is hidden"};
        break;
    }
    case Kind::ExpectPage: {
        // Looks at the page of this moment and runs no frame; a script that has just started a
        // page change needs wait page first.
        const int is = static_cast<int>(RequireUI().CurrentPage());
        if (is != c.value) throw Failure{"expected page " + c.text + ", is " + NameOf(kPages, is)};
        break;
    }
    case Kind::ExpectFile: {
        // The game writes its files in the background: the check waits for the text to land.
        const std::filesystem::path file = engine::DataFolder::Path() / c.path;
        std::string held;
        const auto holds = [&] {
            try {
                held = engine::Files::ReadAllText(file);
            } catch (const std::exception& e) {
                // A read that fails becomes a bracketed reason in held. The wait goes on, since
                // the file may not be there yet, and if it never appears the failure message says
                // why.
                held = std::string("(") + e.what() + ")";
            }
            return held == c.text;
        };
        // Tested once before any frame runs, so a file that already holds the text costs no game
        // time.
        if (!holds() &&
            !engine.RunUntil([&] { return holds() || engine.QuitRequested(); }, ScriptRunner::kWaitPageFrames))
            throw Failure{"expected file " + Quoted(c.path) + " to hold " + Quoted(c.text) + ", holds " + Quoted(held)};
        // A quit ends the wait above as a success even if the text never landed, so the content is
        // compared once more.
        if (held != c.text)
            throw Failure{"expected file " + Quoted(c.path) + " to hold " + Quoted(c.text) + ", holds " + Quoted(held)};
        break;
    }
    case Kind::ExpectNoFile: {
        std::error_code ec;
        // symlink_status looks at the link itself, so a link whose target is gone still counts as
        // something there. The error code keeps a failed query from throwing.
        if (std::filesystem::exists(std::filesystem::symlink_status(engine::DataFolder::Path() / c.path, ec)))
            throw Failure{"expected no file " + Quoted(c.path) + " in the data folder, there is one"};
        break;
    }
    case Kind::ExpectPopup:
    case Kind::ExpectNoPopup: {
        const bool want = c.kind == Kind::ExpectPopup;
        const bool is = PopupOpen(RequireUI(), static_cast<UIPopup>(c.value));
        if (is != want)
            throw Failure{"expected popup " + c.text + (want ? " open" : " closed") + ", is " +
                          (is ? "open" : "closed")};
        break;
    }
    case Kind::ExpectTouchTargets:
        // An empty string means no fault; otherwise the first offending button is the message, so
        // several bad buttons show up one run at a time.
        if (const std::string fault = TouchTargetFault(engine); !fault.empty()) throw Failure{fault};
        break;
    }
}

// The parts of one line after the command word.
void ParseArguments(Command& c, const std::string& word, const std::string& rest,
                    const std::function<std::invalid_argument(const std::string&)>& fail) {
    if (word == "tap" || word == "press" || word == "hold" || word == "release") {
        c.kind = word == "tap"     ? Kind::Tap
                 : word == "press" ? Kind::Press
                 : word == "hold"  ? Kind::Hold
                                   : Kind::Release;
        if (rest.empty()) throw fail(word + " needs an object path or a point X Y");
        // Only "cell" alone, or followed by a space or a bracket, means a board position, so an
        // object named "cells" can still be tapped by its path. Once it matches, a malformed
        // position is an error and is not tried as a path.
        if (word == "tap" && (rest == "cell" || rest.starts_with("cell ") || rest.starts_with("cell("))) {
            // At most six digits keep std::stoi from overflowing. "cell (-1, 2)" gives x = -1 and
            // y = 2. The pattern is static, so it is built once.
            static const std::regex kCell(R"(cell\s*\(\s*(-?\d{1,6})\s*,\s*(-?\d{1,6})\s*\))");
            std::smatch m;
            if (!std::regex_match(rest, m, kCell)) throw fail("tap cell needs a board position such as (1, 0)");
            c.kind = Kind::TapCell;
            c.x = static_cast<float>(std::stoi(m[1].str()));
            c.y = static_cast<float>(std::stoi(m[2].str()));
        } else if (!ParsePoint(rest, c.x, c.y)) {
            // Whatever is not exactly two numbers is taken as an object path, so a mistyped point
            // such as "100 2x" is not refused here but fails at run time as a missing object. A
            // leftover x from the failed parse does no harm, because Execute looks at the path
            // first.
            c.path = rest;
        }
    } else if (word == "key") {
        std::string name = rest;
        // "Shift+Left" splits at index 5 into Shift and Left. Only the first plus splits, so a
        // command carries one modifier, and a plus at the very start is left as part of the key's
        // name.
        if (const std::size_t plus = name.find('+'); plus != std::string::npos && plus > 0) {
            const engine::KeyCode held = engine::KeyNames::FromName(name.substr(0, plus));
            if (held == engine::KeyCode::None) throw fail("key needs a key name such as F2, U or Shift+Left");
            c.modifier = static_cast<int>(held);
            name = name.substr(plus + 1);
        }
        engine::KeyCode key = engine::KeyNames::FromName(name);
        if (key == engine::KeyCode::None) throw fail("key needs a key name such as F2, U or Shift+Left");
        c.kind = Kind::Key;
        c.key = static_cast<int>(key);
    } else if (word == "button") {
        const engine::PadButton button = engine::KeyNames::PadFromName(rest);
        if (button == engine::PadButton::None)
            throw fail("button needs a controller button such as A, B, Start or DPadDown");
        c.kind = Kind::PadButton;
        c.key = static_cast<int>(button);
    } else if (word == "stick") {
        std::istringstream in(rest);
        std::string x, y, extra;
        in >> x >> y;
        // Reading a further word must fail, or there are too many. A missing word leaves its
        // string empty, which ParseFloat refuses, so both too few and too many values end in the
        // same message.
        if (!(in >> extra).fail() || !ParseFloat(x, c.x) || !ParseFloat(y, c.y) || std::fabs(c.x) > 1.0f ||
            std::fabs(c.y) > 1.0f)
            throw fail("stick needs a deflection X Y, each -1 to 1");
        c.kind = Kind::Stick;
    } else if (word == "pad") {
        if (rest != "connect" && rest != "disconnect") throw fail("pad needs connect or disconnect");
        c.kind = Kind::PadConnect;
        c.key = rest == "connect" ? 1 : 0;
    } else if (word == "drag") {
        std::istringstream in(rest);
        std::string x1, y1, x2, y2, extra;
        in >> x1 >> y1 >> x2 >> y2;
        // The same word count test as for stick: exactly four numbers divided by blanks. "10,20
        // 30,40" is refused, because "10,20" is not one number.
        if (!(in >> extra).fail() || !ParseFloat(x1, c.x) || !ParseFloat(y1, c.y) || !ParseFloat(x2, c.x2) ||
            !ParseFloat(y2, c.y2))
            throw fail("drag needs two points X1 Y1 X2 Y2");
        c.kind = Kind::Drag;
    } else if (word == "wheel") {
        // The whole argument must be one number, without a plus sign: "wheel 2" is read and "wheel
        // +2" is refused.
        if (!ParseFloat(rest, c.x) || c.x == 0.0f) throw fail("wheel needs notches such as 2 or -1 (not 0)");
        c.kind = Kind::Wheel;
    } else if (word == "wait") {
        if (auto [what, page] = SplitWord(rest); what == "page") {
            if (!FindValue(kPages, page, c.value)) throw fail("wait page needs a page: " + Names(kPages));
            c.kind = Kind::WaitPage;
            // The name is kept next to its value so that a failure can quote the page as the
            // script wrote it.
            c.text = page;
        } else if (!rest.empty() && rest.back() == 's') {
            const std::string number = rest.substr(0, rest.size() - 1);
            double s = 0;
            auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), s);
            // !(s >= 0) also catches NaN, which from_chars can read and which would pass a plain s
            // < 0 test. The upper limit keeps Execute's frame limit within an int: 86400 * 6000 +
            // 600 is 518,400,600.
            if (number.empty() || ec != std::errc() || end != number.data() + number.size() || !(s >= 0) ||
                !std::isfinite(s) || s > 86400)
                throw fail("wait needs seconds such as 1.5s (0 to 86400)");
            c.kind = Kind::WaitSeconds;
            c.seconds = s;
        } else {
            int n = 0;
            auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
            // Without the s only a whole count is accepted: in "1.5" reading stops at the point,
            // so it is refused and not rounded down to 1 frame. 0 is allowed.
            if (rest.empty() || ec != std::errc() || end != rest.data() + rest.size() || n < 0)
                throw fail("wait needs a whole number of frames or seconds such as 1.5s");
            c.kind = Kind::Wait;
            c.frames = n;
        }
    } else if (word == "screenshot") {
        if (rest.empty()) throw fail("screenshot needs a file name");
        c.kind = Kind::Screenshot;
        c.file = rest;
    } else if (word == "quit") {
        if (!rest.empty()) throw fail("quit takes nothing");
        c.kind = Kind::Quit;
    } else if (word == "expect") {
        auto [what, arg] = SplitWord(rest);
        if (what == "active" || what == "inactive") {
            if (arg.empty()) throw fail("expect " + what + " needs an object path");
            c.kind = what == "active" ? Kind::ExpectActive : Kind::ExpectInactive;
            c.path = arg;
        } else if (what == "text") {
            std::size_t quote = arg.find('"');
            // The path is everything before the first quote, so it may contain spaces but no
            // quote: A/My Button "Play" gives the path A/My Button and the text Play. With no
            // quote the whole argument is taken, and the next test refuses it.
            c.path = Trim(std::string_view(arg).substr(0, quote));
            if (quote == std::string::npos || c.path.empty() || !ParseQuoted(arg.substr(quote), c.text))
                throw fail("expect text needs an object path and a quoted text, as in expect text A/B \"Play\"");
            c.kind = Kind::ExpectText;
        } else if (what == "toast") {
            if (!ParseQuoted(arg, c.text)) throw fail("expect toast needs a quoted text, as in expect toast \"Saved\"");
            c.kind = Kind::ExpectToast;
        } else if (what == "clipboard") {
            if (!ParseQuoted(arg, c.text))
                throw fail("expect clipboard needs a quoted text, as in expect clipboard \"QB...\"");
            c.kind = Kind::ExpectClipboard;
        } else if (what == "board") {
            auto [codeWord, quoted] = SplitWord(arg);
            // The form is two words, board code, then the text, so the second word has to be split
            // off and checked before the quoted part.
            if (codeWord != "code" || !ParseQuoted(quoted, c.text))
                throw fail("expect board code needs a quoted code, as in expect board code \"QB...\"");
            c.kind = Kind::ExpectBoardCode;
        } else if (what == "focus") {
            if (arg.empty()) throw fail("expect focus needs an object path or board");
            c.kind = Kind::ExpectFocus;
            c.path = arg;
        } else if (what == "no" && arg == "focus ring") {
            // Has to be tested before the general "no" branch further down, which accepts nothing
            // but popup after no.
            c.kind = Kind::ExpectNoFocusRing;
        } else if (what == "page") {
            if (!FindValue(kPages, arg, c.value)) throw fail("expect page needs a page: " + Names(kPages));
            c.kind = Kind::ExpectPage;
            c.text = arg;
        } else if (what == "file") {
            std::size_t quote = arg.find('"');
            c.path = Trim(std::string_view(arg).substr(0, quote));
            if (quote == std::string::npos || c.path.empty() || !ParseQuoted(arg.substr(quote), c.text))
                throw fail("expect file needs a file name and a quoted text, as in expect file results.json \"{}\"");
            c.kind = Kind::ExpectFile;
        } else if (what == "no" && SplitWord(arg).first == "file") {
            // Like the focus ring, this comes before the popup branch, which would refuse the word
            // file.
            c.path = SplitWord(arg).second;
            if (c.path.empty()) throw fail("expect no file needs a file name");
            c.kind = Kind::ExpectNoFile;
        } else if (what == "popup" || what == "no") {
            std::string name = arg;
            // For expect no popup the word popup is still in front of the name and is taken off
            // here, so both forms share the lookup below.
            if (what == "no") {
                auto [popupWord, popupName] = SplitWord(arg);
                if (popupWord != "popup") throw fail("expect no needs popup NAME");
                name = popupName;
            }
            if (!FindValue(kPopups, name, c.value)) throw fail("expect popup needs a popup: " + Names(kPopups));
            c.kind = what == "popup" ? Kind::ExpectPopup : Kind::ExpectNoPopup;
            c.text = name;
        } else if (what == "touch") {
            if (arg != "targets") throw fail("expect touch needs targets: expect touch targets");
            c.kind = Kind::ExpectTouchTargets;
        } else {
            throw fail(
                "expect needs active, inactive, text, toast, clipboard, board code, page, popup, no popup, file, no "
                "file or touch targets");
        }
    } else {
        throw fail("unknown command \"" + word + "\"");
    }
}
} // namespace

// Reads the whole text before anything runs and throws at the first bad line, so an error on the
// last line keeps the first command from being played.
ScriptRunner::Script ScriptRunner::Parse(std::string_view text, std::string name) {
    Script script;
    script.name = std::move(name);
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so the number in a message is the
        // one an editor shows.
        ++lineNo;
        std::string line = Trim(raw);
        // A # starts a comment only at the beginning of a line; later in the line it belongs to
        // the argument.
        if (line.empty() || line[0] == '#') continue;
        // Returns the exception instead of throwing it, so each caller writes throw fail(...) and
        // the compiler sees that the path ends there. The message reads like "name:12: why" with
        // the trimmed line after it.
        auto fail = [&](const std::string& why) {
            return std::invalid_argument(script.name + ":" + std::to_string(lineNo) + ": " + why + " (\"" + line +
                                         "\")");
        };
        auto [word, rest] = SplitWord(line);
        Command c;
        c.line = lineNo;
        ParseArguments(c, word, rest, fail);
        script.commands.push_back(std::move(c));
    }
    return script;
}

ScriptRunner::Script ScriptRunner::Load(const std::filesystem::path& file) {
    std::string text;
    try {
        text = engine::Files::ReadAllText(file);
    } catch (const std::exception& e) {
        // A file that cannot be read becomes the same exception type as a bad line, so callers
        // need one catch for both.
        throw std::invalid_argument("cannot read script " + file.string() + ": " + e.what());
    }
    return Parse(text, file.string());
}

// Lists the buttons a pointer can reach right now, with rectangles in screen pixels measured from
// the top left.
std::vector<ScriptRunner::PressableButton> ScriptRunner::PressableButtons(engine::Engine& engine) {
    std::vector<engine::Button*> shown;
    for (engine::Scene* s : engine.Scenes().OpenScenes())
        for (engine::GameObject* root : s->RootObjects()) CollectButtons(*root, shown);
    std::vector<PressableButton> out;
    const auto height = static_cast<float>(engine::Screen::Height());
    for (engine::Button* button : shown) {
        auto* rt = button->gameObject().GetComponent<engine::RectTransform>();
        engine::Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
        // A button without a view rectangle or a canvas has no place on the screen to measure, so
        // it is left out.
        if (!canvas) continue;
        const float s = canvas->ScaleFactor();
        const engine::Rect r = rt->CanvasRect();
        // The upper edge, YMax, becomes y. On a screen 1950 px high with a scale of 2, a rectangle
        // from y 100 to 150 starts at 1950 - 300 = 1650 and is 100 px high.
        const engine::Rect screen{r.x * s, height - r.YMax() * s, r.width * s, r.height * s};
        // Reachable: the hit test at its centre finds it or something of its own.
        engine::GameObject* hit = engine::HitTester::Find({screen.x + screen.width / 2, screen.y + screen.height / 2});
        while (hit && hit != &button->gameObject()) hit = hit->Parent();
        // The climb from the object that was hit ends at this button, or at null when something
        // else lies over its centre. Covered buttons are dropped, so the touch target check does
        // not judge them.
        if (hit) out.push_back({PathOf(button->gameObject()), screen});
    }
    return out;
}

// If several open scenes have an object at this path, the first in scene order wins. Null means
// that no open scene has one.
engine::GameObject* ScriptRunner::FindObject(engine::Engine& engine, std::string_view path) {
    for (engine::Scene* s : engine.Scenes().OpenScenes())
        if (engine::GameObject* g = s->Find(path)) return g;
    return nullptr;
}

// Plays the commands in order and stops at the first failure or quit, leaving the rest unplayed.
// passed is changed only by a failure, so a script without commands keeps the default result.
ScriptRunner::Result ScriptRunner::Run(engine::Engine& engine, const Script& script, const Screenshot& screenshot) {
    Result result;
    for (const Command& c : script.commands) {
        auto fail = [&](const std::string& why) {
            result.passed = false;
            result.message = script.name + ":" + std::to_string(c.line) + ": " + why;
            return result;
        };
        try {
            Execute(engine, c, screenshot);
        } catch (const Failure& f) {
            // Failure does not derive from std::exception, so it needs its own handler. It also
            // separates a check that did not hold from an error the game itself threw, which gets
            // the "the game failed" prefix.
            return fail(f.why);
        } catch (const std::exception& e) {
            return fail(std::string("the game failed: ") + e.what());
        }
        // Asked after every command, because a tap or a key can make the game quit just as the
        // quit command does. The caller reads quit to know that it must not start the frame loop.
        if (engine.QuitRequested()) {
            result.quit = true;
            return result;
        }
    }
    return result;
}

ScriptRunner::Result ScriptRunner::Check(engine::Engine& engine, std::string_view line) {
    Script script;
    try {
        script = Parse(line, "check");
    } catch (const std::invalid_argument& e) {
        return {false, false, e.what()};
    }
    // The kinds listed here look at the game without running a frame. expect file, which may run
    // frames while it waits, and expect no file are not among them and are refused below. A new
    // kind of check has to be added here to be usable through Check.
    const auto isCheck = [](Kind k) {
        return k == Kind::ExpectActive || k == Kind::ExpectInactive || k == Kind::ExpectText ||
               k == Kind::ExpectToast || k == Kind::ExpectClipboard || k == Kind::ExpectBoardCode ||
               k == Kind::ExpectPage || k == Kind::ExpectPopup || k == Kind::ExpectNoPopup ||
               k == Kind::ExpectTouchTargets || k == Kind::ExpectFocus || k == Kind::ExpectNoFocusRing;
    };
    // The count also refuses an empty line, a comment and text of several lines, none of which is
    // a single check.
    if (script.commands.size() != 1 || !isCheck(script.commands.front().kind))
        return {false, false, "check: one expect line is asked for, not " + Quoted(std::string(line))};
    return Run(engine, script, {});
}

// Gives the same point that the press command would click, but does not ask whether the object is
// shown. Failure is known only inside this file, so it is turned into a standard exception for the
// caller.
engine::Vec2 ScriptRunner::PressPoint(engine::Engine& engine, std::string_view path) {
    const std::string p(path);
    try {
        return ScreenCentre(*Require(engine, p), p);
    } catch (const Failure& f) {
        throw std::runtime_error(f.why);
    }
}

ScriptRunner::Result ScriptRunner::RunText(engine::Engine& engine, std::string_view text, const Screenshot& screenshot,
                                           std::string name) {
    try {
        // Parse finishes before Run starts. Run turns the game's own exceptions into a result, so
        // what is caught below is a script that could not be parsed.
        return Run(engine, Parse(text, std::move(name)), screenshot);
    } catch (const std::invalid_argument& e) {
        return {false, false, e.what()};
    }
}

ScriptRunner::Result ScriptRunner::RunFile(engine::Engine& engine, const std::filesystem::path& file,
                                           const Screenshot& screenshot) {
    try {
        // Load covers both an unreadable file and a bad line, so either one comes back as a failed
        // result and not as an exception.
        return Run(engine, Load(file), screenshot);
    } catch (const std::invalid_argument& e) {
        return {false, false, e.what()};
    }
}
