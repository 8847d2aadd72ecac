// The temporary localization assets of the tests.
// SPDX-License-Identifier: MIT
#include "tests/media/TempLocalizationAssets.h"

#include "engine/localization/Localization.h"

namespace mediatest {

TempLocalizationAssets::TempLocalizationAssets() {
    Write("localization/locales.json", R"({"locales":[
        {"code":"en","name":"English","font":"Latin Sans"},
        {"code":"zh-Hans","name":"Chinese","font":"CJK Sans"},
        {"code":"fr","name":"French","font":"Latin Sans"},
        {"code":"xx","name":"Broken","font":"Latin Sans"}]})");
    Write("localization/en/LevelWords.json", R"({"chapter1_name":"Meadow"})");
    // "menu_play" is only in English: the other languages show it in English.
    Write("localization/en/SystemTx.json", R"({"congratulations":"Well done","menu_play":"Play"})");
    Write("localization/zh-Hans/LevelWords.json", R"({"chapter1_name":"草地"})");
    Write("localization/zh-Hans/SystemTx.json", R"({"congratulations":"恭喜"})");
    Write("localization/xx/LevelWords.json", "{ not json");
    Write("localization/xx/SystemTx.json", R"({"congratulations": 3})");
    engine::Localization::ResetForTests();
}

// The body runs before the folder member is destroyed, so the static state is reset while the
// files still exist.
TempLocalizationAssets::~TempLocalizationAssets() { engine::Localization::ResetForTests(); }

} // namespace mediatest
