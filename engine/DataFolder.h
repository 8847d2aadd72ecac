// The application's persistent data folder, where the save file lives.
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace engine {

class DataFolder {
public:
    // Set by --data-dir; else $QUORBEL_DATA_DIR; else $XDG_DATA_HOME/quorbel;
    // else ~/.local/share/quorbel. The folder (and any missing parent) is created on first
    // use, readable by the player alone (0700).
    static std::filesystem::path Path();
    static void SetOverride(std::filesystem::path dir);
    static void ClearOverride();
};

} // namespace engine
