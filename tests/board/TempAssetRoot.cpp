// Temp assets folder for the board tests.
#include "TempAssetRoot.h"

#include <fstream>
#include <random>
#include <sstream>

#include "engine/AssetPaths.h"

// Points the engine's asset root at a new temporary folder for the life of the object, then
// restores the earlier root and deletes the folder.
TempAssetRoot::TempAssetRoot() : mPreviousRoot(engine::AssetPaths::Root()) {
    std::random_device rd;
    mPath = std::filesystem::temp_directory_path() / ("quorbel_board_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(mPath);
    engine::AssetPaths::SetRoot(mPath);
}

TempAssetRoot::~TempAssetRoot() {
    engine::AssetPaths::SetRoot(mPreviousRoot);
    // With an error_code remove_all reports a failure instead of throwing, and an exception
    // leaving a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
}

void TempAssetRoot::Write(std::string_view key, std::string_view text) const {
    const std::filesystem::path file = mPath / std::string(key);
    // An ofstream does not create missing folders, so a key with folders in it needs them made
    // first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
}

std::string TempAssetRoot::Read(std::string_view key) const {
    std::ifstream in(mPath / std::string(key), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
