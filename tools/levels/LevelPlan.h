// The level author's plan of the shipped set: chapters in order, each level either drawn by
// hand or picked from the level generator's ranking, with the story words it carries.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/GridGraph.h"

namespace quorbel::levels {

// Plan text, one statement a line ('#' starts a comment):
//   chapter NAME...                     starts the next chapter (NAME is the author's name)
//   level [start] [words=K] [plan] board    a hand-drawn board follows, ended by a line "end",
//                                           as a board picture (board/BoardPicture.h)
//   level [start] [words=K] [plan] gen CxR pieces=N [health=H:N,...] [obstacles=N] [hidden=N]
//         seed=S [candidates=N] [rank=R]    the R-th hardest (1 = hardest) of the generator's
//                                           candidates from seeds S, S + 1, ...
// "start" gives the level a start word, words=K gives it K random words (0 to 3), "plan"
// gives it a colouring plan. Every level has a win word.
class LevelPlan {
public:
    struct Level {
        int Line = 0;  // where it is written, for messages
        bool StartWord = false;
        int RandomWords = 0;
        bool ColouringPlan = false;
        std::optional<GridGraph> Drawn;  // a hand-drawn board, as drawn; none for a generated one
        int Columns = 0;
        int Rows = 0;
        int Pieces = 0;
        std::vector<int> PieceHealths;  // generated: one per piece
        int Obstacles = 0;
        int Hidden = 0;
        std::uint32_t Seed = 1;
        int Candidates = 20;
        int Rank = 1;
    };
    struct Chapter {
        int Line = 0; // its "chapter" statement, for messages
        std::string Name;
        std::vector<Level> Levels;
    };

    std::vector<Chapter> Chapters;

    // Throws std::invalid_argument naming the line of the first fault (and its column, in a
    // drawn board).
    static LevelPlan Parse(std::string_view text, const std::string& source);
    static LevelPlan Read(const std::filesystem::path& file);
};

}  // namespace quorbel::levels
