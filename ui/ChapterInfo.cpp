// A catalogue entry's name and icon as the menus show them, with their fallbacks.
// SPDX-License-Identifier: MIT
#include "ui/ChapterInfo.h"

#include <exception>

#include "engine/render/Sprite.h"
#include "media/LocalizationManager.h"

std::string ChapterInfo::ShownName(const LocalizationManager* texts) const {
    if (texts == nullptr) return ChapterNameKey;
    std::string text = texts->GetLocalizedString_LevelWord(ChapterNameKey);
    return text.empty() ? ChapterNameKey : text;
}

std::shared_ptr<engine::Sprite> ChapterInfo::LoadIcon(int rasterSize) const {
    return LoadIcon(ChapterIcon, rasterSize);
}

std::shared_ptr<engine::Sprite> ChapterInfo::LoadIcon(const std::string& key, int rasterSize) {
    if (!key.empty()) {
        try {
            return engine::Sprite::LoadOrThrow(key, 0.0f, rasterSize);
        } catch (const std::exception&) {
            // The game warned of this icon, naming the catalogue's field, when it started.
        }
    }
    return engine::Sprite::Load(kPlaceholderIcon, 0.0f, rasterSize);
}
