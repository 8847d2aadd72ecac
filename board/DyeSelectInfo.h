// The texts of the prompt that offers a board's colouring plan as a hint.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Each text is a system-text entry name, shown in the player's language.
class DyeSelectInfo {
public:
    std::string Question = "drawplan_question";
    std::string No = "drawplan_no";
    std::string Yes = "drawplan_yes";
};
