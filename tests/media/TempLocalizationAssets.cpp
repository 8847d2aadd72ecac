// The temporary localization assets of the tests.
#include "tests/media/TempLocalizationAssets.h"

#include <fstream>
#include <random>

#include "engine/AssetPaths.h"
#include "engine/localization/Localization.h"

namespace mediatest {

TempLocalizationAssets::TempLocalizationAssets() {
    std::random_device rd;
    mRoot = std::filesystem::temp_directory_path() / ("quorbel-media-" + std::to_string(rd()));
    std::filesystem::create_directories(mRoot);
    mPreviousRoot = engine::AssetPaths::Root();
    engine::AssetPaths::SetRoot(mRoot);
    Write("localization/locales.json", R"({"locales":[
        {"code":"en","name":"English","font":"Latin Sans"},
        {"code":"zh-Hans","name":"Chinese","font":"CJK Sans"},
        {"code":"fr","name":"French","font":"Latin Sans"},
        {"code":"xx","name":"Broken","font":"Latin Sans"}]})");
    Write("localization/en/LevelWords.json", R"({"chapter1_name":"Meadow"})");
    Write("localization/en/SystemTx.json", R"({"congratulations":"Well done"})");
    Write("localization/zh-Hans/LevelWords.json", R"({"chapter1_name":"草地"})");
    Write("localization/zh-Hans/SystemTx.json", R"({"congratulations":"恭喜"})");
    Write("localization/xx/LevelWords.json", "{ not json");
    Write("localization/xx/SystemTx.json", R"({"congratulations": 3})");
    engine::Localization::ResetForTests();
}

TempLocalizationAssets::~TempLocalizationAssets() {
    engine::Localization::ResetForTests();
    engine::AssetPaths::SetRoot(mPreviousRoot);
    std::error_code ignored;
    std::filesystem::remove_all(mRoot, ignored);
}

void TempLocalizationAssets::Write(const std::string& key, const std::string& text) const {
    const auto path = mRoot / key;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace mediatest
