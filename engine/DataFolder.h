// The application's persistent data folder, where the save file lives.
#pragma once

#include <filesystem>

namespace engine {

class DataFolder {
public:
    // Set by --data-dir; else $QUORBEL_DATA_DIR; else $XDG_DATA_HOME/quorbel;
    // else ~/.local/share/quorbel. The folder is created on first use.
    static std::filesystem::path Path();
    static void SetOverride(std::filesystem::path dir);
    static void ClearOverride();
};

} // namespace engine
