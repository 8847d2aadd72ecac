// What the level builder last wrote for each level, kept beside the plan, so that a level whose
// plan is unchanged and whose files still hold what was written is not built again.
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/levels/LevelPlan.h"

namespace quorbel::levels {

class LevelBuildStamp {
public:
    struct Level {
        std::string Plan;                         // PlanDigest of the level when it was built
        std::map<std::string, std::string> Files; // asset key -> Digest of the text written
        int Fewest = 0;                           // its proven fewest jumps; 0 when not proven
        std::string Row;                          // its line of the printed difficulty curve
        std::string Picture;                      // Digest of its board's picture
    };
    std::map<std::pair<int, int>, Level> Levels; // by chapter and level number, both from 1

    // A short fingerprint of a text (64-bit FNV-1a in hex): it tells a change, not a secret.
    static std::string Digest(std::string_view text);
    // The fingerprint of everything the builder makes a level from: its place (chapter and level
    // number, which give its ID, file names and story keys), its options, and its drawn board or
    // generator settings; comments and the plan's layout do not count. The builder's own rules
    // are in it as a version, raised when they change.
    static std::string PlanDigest(const LevelPlan::Level& level, int chapter, int levelNumber);

    // The stamp kept for a plan file: PLAN.built.json beside it.
    static std::filesystem::path FileFor(const std::filesystem::path& plan);
    // A missing file is an empty stamp. Throws std::invalid_argument naming the file and the
    // fault for one that cannot be read.
    static LevelBuildStamp Read(const std::filesystem::path& file);
    std::string ToText() const;

    // The level was built from this plan and every file it wrote under assets is unchanged.
    bool IsCurrent(int chapter, int levelNumber, const std::string& planDigest,
                   const std::filesystem::path& assets) const;
};

} // namespace quorbel::levels
