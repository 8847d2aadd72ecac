// Pictures of the classic solitaire boards used by the solver tests and benchmarks.
#pragma once

namespace quorbel::solver::testing {

// The English 33-hole cross with the centre empty.
inline constexpr const char* kEnglishCentre =
    "# # o o o # #\n"
    "# # o o o # #\n"
    "o o o o o o o\n"
    "o o o . o o o\n"
    "o o o o o o o\n"
    "# # o o o # #\n"
    "# # o o o # #\n";

// The French 37-hole board with the centre empty.
inline constexpr const char* kFrenchCentre =
    "# # o o o # #\n"
    "# o o o o o #\n"
    "o o o o o o o\n"
    "o o o . o o o\n"
    "o o o o o o o\n"
    "# o o o o o #\n"
    "# # o o o # #\n";

}  // namespace quorbel::solver::testing
