// The per-locale font component: the font is raised on enable and after every change of
// locale, per-locale overrides win, bound labels take it; and the shipped locales and tables.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/AssetPaths.h"
#include "engine/localization/Localization.h"
#include "engine/render/Fonts.h"
#include "media/LocalizeTextFontEvent.h"
#include "tests/media/TempLocalizationAssets.h"

namespace {

using engine::Localization;

TEST(LocalizeTextFontEvent, RaisesTheSelectedLocalesFontOnEnableAndOnEachChange) {
    mediatest::TempLocalizationAssets assets;
    engine::Engine eng;
    auto* object = engine::GameObject::Create("Label");
    object->SetActive(false);
    auto* fonts = object->AddComponent<LocalizeTextFontEvent>();
    fonts->localizedTextFont.fonts["fr"] = "French Serif";
    std::vector<std::string> raised;
    fonts->onUpdateAsset.AddListener([&](const std::string& f) { raised.push_back(f); });

    object->SetActive(true);
    Localization::SetSelectedLocale("zh-Hans");
    Localization::SetSelectedLocale("fr");
    object->SetActive(false); // no longer listening
    Localization::SetSelectedLocale("en");
    EXPECT_EQ(raised, (std::vector<std::string>{"Latin Sans", "CJK Sans", "French Serif"}));
    EXPECT_EQ(engine::Fonts::DefaultFamily(), "Latin Sans"); // unbound labels follow the locale
}

TEST(LocalizeTextFontEvent, BoundLabelTakesTheFont) {
    mediatest::TempLocalizationAssets assets;
    engine::Engine eng;
    auto* object = engine::GameObject::Create("Label");
    auto* label = object->AddComponent<engine::TextLabel>();
    object->AddComponent<LocalizeTextFontEvent>()->AddLabel(label);
    Localization::SetSelectedLocale("zh-Hans");
    EXPECT_EQ(label->fontFamily, "CJK Sans");
}

// The tables the game ships: both locales hold the same entries, none empty, and the
// system texts the game looks up by name are there.
TEST(ShippedStringTables, EveryLocaleHasEveryEntryOfEnglish) {
    Localization::ResetForTests();
    const auto& locales = Localization::Locales();
    ASSERT_GE(locales.size(), 2u);
    for (const char* collection : {"SystemTx", "LevelWords"}) {
        auto read = [&](const std::string& locale) {
            return nlohmann::json::parse(engine::Files::ReadAllText(
                engine::AssetPaths::Resolve("localization/" + locale + "/" + collection + ".json")));
        };
        const auto english = read("en");
        for (const auto& locale : locales) {
            SCOPED_TRACE(locale.code + "/" + collection);
            const auto table = read(locale.code);
            EXPECT_EQ(table.size(), english.size());
            for (auto& [key, text] : english.items()) {
                ASSERT_TRUE(table.contains(key)) << key;
                EXPECT_FALSE(table[key].get<std::string>().empty()) << key;
            }
        }
        if (std::string(collection) == "SystemTx") {
            for (const char* key : {"congratulations", "advloadfailed", "advlocked"}) {
                EXPECT_TRUE(english.contains(key)) << key;
            }
        }
    }
}

} // namespace
