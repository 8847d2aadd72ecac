// Reading, writing and comparing the level builder's stamp.
// SPDX-License-Identifier: MIT
#include "tools/levels/LevelBuildStamp.h"

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "board/BoardPicture.h"
#include "engine/FileError.h"
#include "engine/Files.h"
#include "engine/StrictJson.h"

namespace quorbel::levels {

namespace {

namespace fs = std::filesystem;

// Raised whenever the builder writes a chapter differently from the same plan, so that every
// stamp made by the older rules stops matching.
constexpr int kBuildRules = 1;

} // namespace

// The XOR comes before the multiplication, as FNV-1a requires; another order would change the
// digests and make every stored stamp stale. The unsigned product wraps at 64 bits by design. An
// empty text gives the starting value.
std::string LevelBuildStamp::Digest(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // Where char is signed, a byte above 127 would otherwise be sign-extended and flip the
        // upper bits, giving another digest than on a platform with unsigned char.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Sixteen digits, zero-padded, and the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// Writes the settings as labelled text and hashes that. The separators keep neighbouring numbers
// apart, so 1-12 and 11-2 differ. Any change to this wording changes every digest and so rebuilds
// every level. The level's plan line is left out, so moving it down the file does not count.
std::string LevelBuildStamp::PlanDigest(const LevelPlan::Level& level, int chapter, int levelNumber) {
    std::ostringstream text;
    text << "rules " << kBuildRules << "\nlevel " << chapter << "-" << levelNumber << " start=" << level.StartWord
         << " words=" << level.RandomWords << " plan=" << level.ColouringPlan;
    if (level.Drawn) {
        text << " board\n" << BoardPicture::Print(*level.Drawn);
    } else {
        text << " gen " << level.Columns << "x" << level.Rows << " healths=";
        // The list has one entry per piece, so it also covers the number of pieces: three pieces
        // with health=2:1 give "2,1,1,".
        for (const int health : level.PieceHealths) text << health << ",";
        text << " obstacles=" << level.Obstacles << " hidden=" << level.Hidden << " seed=" << level.Seed
             << " candidates=" << level.Candidates << " rank=" << level.Rank << "\n";
    }
    return Digest(text.str());
}

fs::path LevelBuildStamp::FileFor(const fs::path& plan) {
    fs::path file = plan;
    // Appends to the whole file name and keeps its extension: plan.txt becomes
    // plan.txt.built.json.
    file += ".built.json";
    return file;
}

LevelBuildStamp LevelBuildStamp::Read(const fs::path& file) {
    LevelBuildStamp stamp;
    if (!engine::Files::Exists(file)) return stamp;
    try {
        const nlohmann::json j = engine::StrictJson::Parse(engine::Files::ReadAllText(file));
        for (const nlohmann::json& item : j.at("levels")) {
            Level level;
            // at() and get() throw on an absent member or a wrong type, so a damaged entry rejects
            // the whole stamp instead of leaving it half filled.
            level.Plan = item.at("plan").get<std::string>();
            level.Files = item.at("files").get<std::map<std::string, std::string>>();
            level.Fewest = item.at("fewest").get<int>();
            level.Row = item.at("row").get<std::string>();
            level.Picture = item.at("picture").get<std::string>();
            const std::pair<int, int> at{item.at("chapter").get<int>(), item.at("level").get<int>()};
            // emplace refuses a pair already present, which is how a duplicate shows. Numbers
            // below 1 are stopped before it runs.
            if (at.first < 1 || at.second < 1 || !stamp.Levels.emplace(at, std::move(level)).second)
                throw std::invalid_argument("level " + std::to_string(at.first) + "-" + std::to_string(at.second) +
                                            " is listed twice or not numbered from 1");
        }
    } catch (const engine::FileError& e) {
        // Stands before the general handler so that this message passes through without the path
        // being added again in front.
        throw std::invalid_argument(e.what());
    } catch (const std::exception& e) {
        throw std::invalid_argument(file.string() + ": " + e.what());
    }
    return stamp;
}

// The map is sorted and ordered_json keeps insertion order, so equal stamps give equal text. The
// member names must match those Read asks for.
std::string LevelBuildStamp::ToText() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [at, level] : Levels) {
        nlohmann::ordered_json item;
        item["chapter"] = at.first;
        item["level"] = at.second;
        item["plan"] = level.Plan;
        item["files"] = level.Files;
        item["fewest"] = level.Fewest;
        item["row"] = level.Row;
        item["picture"] = level.Picture;
        list.push_back(std::move(item));
    }
    nlohmann::ordered_json j;
    j["about"] = "what quorbel-levelbuild last wrote for each level; without this file it builds them all";
    j["levels"] = std::move(list);
    return j.dump(1) + "\n";
}

bool LevelBuildStamp::IsCurrent(int chapter, int levelNumber, const std::string& planDigest,
                                const fs::path& assets) const {
    const auto it = Levels.find({chapter, levelNumber});
    // A level with no recorded files would pass the loop below without a single check, so it
    // counts as not current.
    if (it == Levels.end() || it->second.Plan != planDigest || it->second.Files.empty()) return false;
    for (const auto& [key, digest] : it->second.Files) {
        try {
            if (Digest(engine::Files::ReadAllText(assets / key)) != digest) return false;
        } catch (const engine::FileError&) {
            // A file that is gone or unreadable means the level must be built again; it is not an
            // error here.
            return false;
        }
    }
    return true;
}

} // namespace quorbel::levels
