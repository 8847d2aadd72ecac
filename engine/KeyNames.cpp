// Key name lookup.
// SPDX-License-Identifier: MIT
#include "engine/KeyNames.h"

#include <string>

namespace engine {

// Translates the spellings of keys and controller buttons into enum values, and buttons back into
// text. A key name is tried against a table of words, then as one letter or digit, then as F with
// a number; the first match returns. Both controller lookups scan one shared table, so a name and
// its button cannot drift apart. Matching is exact, including case, and a miss yields None or an
// empty view, not an exception.
KeyCode KeyNames::FromName(std::string_view name) {
    struct Named {
        std::string_view name;
        KeyCode key;
    };
    // Holds the names that follow no pattern; letters, digits and function keys are computed below
    // from their place in KeyCode.
    static constexpr Named kNamed[] = {{"Escape", KeyCode::Escape},
                                       {"Return", KeyCode::Return},
                                       {"Space", KeyCode::Space},
                                       {"Backspace", KeyCode::Backspace},
                                       {"Tab", KeyCode::Tab},
                                       {"Left", KeyCode::Left},
                                       {"Right", KeyCode::Right},
                                       {"Up", KeyCode::Up},
                                       {"Down", KeyCode::Down},
                                       {"PageUp", KeyCode::PageUp},
                                       {"PageDown", KeyCode::PageDown},
                                       {"Home", KeyCode::Home},
                                       {"End", KeyCode::End},
                                       {"Plus", KeyCode::Plus},
                                       {"Minus", KeyCode::Minus},
                                       {"Shift", KeyCode::Shift}};
    for (const Named& n : kNamed)
        if (n.name == name) return n.key;
    // Counts on A to Z standing in alphabetical order without gaps in KeyCode: "U" is 20 past 'A',
    // so it gives A + 20.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'A'));
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Num0) + (name[0] - '0'));
    // A lone "F" has already returned as the letter. At most two digits remain, so n cannot exceed
    // 99.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return KeyCode::None;
            n = n * 10 + (c - '0');
        }
        // "F12" makes n 1, then 12, and gives F1 + 11; "F0" and "F13" fall through to None.
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (n - 1));
    }
    return KeyCode::None;
}

namespace {
struct NamedPad {
    std::string_view name;
    PadButton button;
};
// A new PadButton needs a row here, or both lookups miss it.
constexpr NamedPad kPadNames[] = {{"A", PadButton::A},
                                  {"B", PadButton::B},
                                  {"X", PadButton::X},
                                  {"Y", PadButton::Y},
                                  {"Back", PadButton::Back},
                                  {"Guide", PadButton::Guide},
                                  {"Start", PadButton::Start},
                                  {"LeftStick", PadButton::LeftStick},
                                  {"RightStick", PadButton::RightStick},
                                  {"LeftShoulder", PadButton::LeftShoulder},
                                  {"RightShoulder", PadButton::RightShoulder},
                                  {"DPadUp", PadButton::DPadUp},
                                  {"DPadDown", PadButton::DPadDown},
                                  {"DPadLeft", PadButton::DPadLeft},
                                  {"DPadRight", PadButton::DPadRight}};
} // namespace

PadButton KeyNames::PadFromName(std::string_view name) {
    for (const NamedPad& n : kPadNames)
        if (n.name == name) return n.button;
    return PadButton::None;
}

std::string_view KeyNames::PadName(PadButton button) {
    for (const NamedPad& n : kPadNames)
        if (n.button == button) return n.name;
    // Reached for None and Count, which have no row.
    return {};
}

} // namespace engine
