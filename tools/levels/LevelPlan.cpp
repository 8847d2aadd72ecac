// Reads the level plan text line by line; every fault names its line.
// SPDX-License-Identifier: MIT
#include "tools/levels/LevelPlan.h"

#include <sstream>
#include <stdexcept>

#include "board/BoardPicture.h"
#include "board/BoardPictureError.h"
#include "engine/Files.h"

namespace quorbel::levels {

namespace {

// Turns plan text into chapters holding levels, in one pass. Parse normally treats a line as a
// statement, stripped of its comment and outer blanks, but after a "board" level it gathers raw
// lines until "end" and hands them to BoardPicture. A level joins the chapter opened last, so
// order matters. Number and ReadHealths check the values, and Fail throws with source and line, so
// the first fault ends the parse and no partial plan comes back. Read loads a file and passes its
// path on as the source.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// The message reads like "plan.txt:12: gen needs seed=S". Being noreturn, it lets callers carry on
// below a check as if the check had passed.
[[noreturn]] void Fail(const std::string& source, int line, const std::string& reason) {
    throw std::invalid_argument(source + ":" + std::to_string(line) + ": " + reason);
}

// Both bounds are allowed values. stoi throws for text without leading digits and for values too
// large for an int; both end as "is not a number".
int Number(const std::string& text, const std::string& source, int line, int low, int high) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        Fail(source, line, "\"" + text + "\" is not a number");
    }
    // stoi stops at the first character it cannot use: "12x" gives 12 with used at 2 of 3, and the
    // length test rejects it.
    if (used != text.size() || value < low || value > high) {
        Fail(source, line, "\"" + text + "\" is not a number from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return value;
}

// "health=2:3,3:1" into the healths of the first pieces; the rest keep health 1.
void ReadHealths(const std::string& value, LevelPlan::Level& level, const std::string& source, int line) {
    std::stringstream list(value);
    std::string item;
    // Runs on across the items, so each HEALTH:COUNT continues where the last one stopped: five
    // pieces with 2:3,3:1 become 2,2,2,3,1.
    std::size_t next = 0;
    while (std::getline(list, item, ',')) {
        const auto colon = item.find(':');
        if (colon == std::string::npos) Fail(source, line, "health \"" + item + "\" is not HEALTH:COUNT");
        const int health = Number(item.substr(0, colon), source, line, 1, 9);
        const int count = Number(item.substr(colon + 1), source, line, 0, 64);
        for (int k = 0; k < count; ++k) {
            // Tested before each write, so PieceHealths must already have its full size when this
            // is called.
            if (next == level.PieceHealths.size()) Fail(source, line, "more healths than pieces");
            level.PieceHealths[next++] = health;
        }
    }
}

}  // namespace

LevelPlan LevelPlan::Parse(std::string_view text, const std::string& source) {
    LevelPlan plan;
    std::istringstream in{std::string(text)};
    std::string raw;
    int line = 0;
    Level* drawing = nullptr;  // the hand-drawn level whose picture lines are being read
    std::string picture;       // its lines as written, so picture lines and columns are the plan's
    int pictureStart = 0;      // the plan line before the picture's first line
    while (std::getline(in, raw)) {
        ++line;
        if (drawing) {
            // Only the closing word is compared trimmed, so it may be indented. Inside a picture a
            // # starts no comment and blank lines are kept.
            if (Trim(raw) != "end") {
                picture += raw + "\n";
                continue;
            }
            try {
                drawing->Drawn = BoardPicture::Parse(picture);
            } catch (const BoardPictureError& e) {
                if (e.Line() == 0) Fail(source, line, "a drawn board without rows");
                Fail(source, pictureStart + e.Line(),
                     (e.Column() > 0 ? "column " + std::to_string(e.Column()) + ": " : std::string()) + e.Reason());
            }
            drawing = nullptr;
            continue;
        }
        // Without a # the find gives npos and the whole line is kept. A chapter name therefore
        // cannot contain a #.
        const std::string statement = Trim(raw.substr(0, raw.find('#')));
        if (statement.empty()) continue;
        std::istringstream words(statement);
        std::string word;
        words >> word;
        if (word == "chapter") {
            Chapter chapter;
            chapter.Line = line;
            // Takes the rest of the statement after the seven letters of "chapter", not the next
            // word, so a name may hold spaces.
            chapter.Name = Trim(statement.substr(7));
            if (chapter.Name.empty()) Fail(source, line, "a chapter needs a name");
            plan.Chapters.push_back(std::move(chapter));
            continue;
        }
        if (word != "level") Fail(source, line, "expected \"chapter\" or \"level\", not \"" + word + "\"");
        if (plan.Chapters.empty()) Fail(source, line, "a level before the first chapter");
        Level level;
        level.Line = line;
        std::string kind;
        // Options may come in any order before the kind. The kind ends the loop and leaves the
        // rest of the line in the stream for its own branch below.
        while (words >> word) {
            if (word == "start") {
                level.StartWord = true;
            } else if (word == "plan") {
                // Here "plan" is an option of the level and sets a flag without a value.
                level.ColouringPlan = true;
            } else if (word.rfind("words=", 0) == 0) {
                level.RandomWords = Number(word.substr(6), source, line, 0, 3);
            } else if (word == "board" || word == "gen") {
                kind = word;
                break;
            } else {
                Fail(source, line, "unknown level option \"" + word + "\"");
            }
        }
        if (kind.empty()) Fail(source, line, "a level is either \"board\" or \"gen\"");
        if (kind == "gen") {
            if (!(words >> word)) Fail(source, line, "gen needs a size COLUMNSxROWS");
            // Splits at the first x: "8x6" gives 8 columns and 6 rows, while in "8x6x2" the rest
            // "6x2" fails as a number.
            const auto x = word.find('x');
            if (x == std::string::npos) Fail(source, line, "\"" + word + "\" is not COLUMNSxROWS");
            level.Columns = Number(word.substr(0, x), source, line, 2, 16);
            level.Rows = Number(word.substr(x + 1), source, line, 1, 16);
            // Kept as text until all settings are read, because health= may stand before pieces=
            // and needs the number of pieces.
            std::string healths;
            bool seeded = false;
            while (words >> word) {
                const auto eq = word.find('=');
                if (eq == std::string::npos) Fail(source, line, "expected NAME=VALUE, not \"" + word + "\"");
                const std::string name = word.substr(0, eq);
                const std::string value = word.substr(eq + 1);
                if (name == "pieces") {
                    level.Pieces = Number(value, source, line, 2, 64);
                } else if (name == "health") {
                    healths = value;
                } else if (name == "obstacles") {
                    level.Obstacles = Number(value, source, line, 0, 64);
                } else if (name == "hidden") {
                    level.Hidden = Number(value, source, line, 0, 64);
                } else if (name == "seed") {
                    // The upper limit is the largest value a 32-bit int holds, so the cast to
                    // unsigned loses nothing.
                    level.Seed = static_cast<std::uint32_t>(Number(value, source, line, 0, 2147483647));
                    seeded = true;
                } else if (name == "candidates") {
                    level.Candidates = Number(value, source, line, 1, 10000);
                } else if (name == "rank") {
                    level.Rank = Number(value, source, line, 1, 10000);
                } else {
                    Fail(source, line, "unknown gen setting \"" + name + "\"");
                }
            }
            // 0 can only mean that pieces= was absent, since the setting itself starts at 2.
            if (level.Pieces == 0) Fail(source, line, "gen needs pieces=N");
            // A level is rebuilt exactly only from a written seed.
            if (!seeded) Fail(source, line, "gen needs seed=S");
            // Gives every piece health 1 first; ReadHealths then overwrites from the front.
            level.PieceHealths.assign(level.Pieces, 1);
            if (!healths.empty()) ReadHealths(healths, level, source, line);
            plan.Chapters.back().Levels.push_back(std::move(level));
        } else {
            if (words >> word) Fail(source, line, "nothing may follow \"board\"");
            plan.Chapters.back().Levels.push_back(std::move(level));
            // Points at the stored level, so it is taken after the move into the vector. It stays
            // valid because no level is added until "end" clears it; a push_back in between could
            // move the elements.
            drawing = &plan.Chapters.back().Levels.back();
            picture.clear();
            pictureStart = line;
        }
    }
    // The text ran out inside a picture, so line is the last line of the plan.
    if (drawing) Fail(source, line, "a drawn board is not ended by \"end\"");
    return plan;
}

LevelPlan LevelPlan::Read(const std::filesystem::path& file) {
    std::string text;
    try {
        text = engine::Files::ReadAllText(file);
    } catch (const engine::FileError& e) {
        // Callers then meet one exception type, whether the file cannot be read or its text is
        // wrong.
        throw std::invalid_argument(e.what());
    }
    return Parse(text, file.string());
}

}  // namespace quorbel::levels
