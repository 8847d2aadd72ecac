// Fuzz target: any text given to the level plan reader ends in a plan or one invalid_argument, and
// what it accepts keeps the limits the reader promises.
// SPDX-License-Identifier: MIT
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "tools/levels/LevelPlan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    using quorbel::levels::LevelPlan;
    LevelPlan plan;
    try {
        plan = LevelPlan::Parse(text, "fuzz.plan");
    } catch (const std::invalid_argument&) {
        return 0;
    }
    for (const LevelPlan::Chapter& chapter : plan.Chapters) {
        if (chapter.Name.empty()) std::abort();
        for (const LevelPlan::Level& level : chapter.Levels) {
            if (level.RandomWords < 0 || level.RandomWords > 3) std::abort();
            if (!level.Drawn && (level.Pieces < 2 || level.PieceHealths.size() != static_cast<std::size_t>(level.Pieces)))
                std::abort();
        }
    }
    return 0;
}
