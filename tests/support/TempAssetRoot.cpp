// A temporary assets folder made current while it lives.
// SPDX-License-Identifier: MIT
#include "tests/support/TempAssetRoot.h"

#include <fstream>
#include <sstream>

#include "engine/AssetPaths.h"

namespace testsupport {

// Redirects the process-wide asset root to a fresh folder on construction and puts the previous
// root back on destruction. The old root is captured before the switch, and the folder member
// outlives the destructor body, so the root is restored before the folder is deleted.
TempAssetRoot::TempAssetRoot() : mFolder("quorbel-assets"), mPreviousRoot(engine::AssetPaths::Root()) {
    engine::AssetPaths::SetRoot(mFolder.Path());
}

TempAssetRoot::~TempAssetRoot() { engine::AssetPaths::SetRoot(mPreviousRoot); }

void TempAssetRoot::Write(std::string_view key, std::string_view text) const {
    const std::filesystem::path file = Path() / std::string(key);
    // An output stream creates no folders, so a key such as a/b.txt needs its parent made first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// A file that cannot be opened reads as an empty string.
std::string TempAssetRoot::Read(std::string_view key) const {
    std::ifstream in(Path() / std::string(key), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void TempAssetRoot::CopyShippedMedia() const {
    const std::filesystem::path shipped = QUORBEL_SOURCE_ASSET_DIR;
    for (const char* folder : {"sprites", "localization", "audio"})
        std::filesystem::copy(shipped / folder, Path() / folder, std::filesystem::copy_options::recursive);
}

} // namespace testsupport
