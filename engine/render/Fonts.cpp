// Font families: the default and the fallbacks (files are found per platform).
// SPDX-License-Identifier: MIT
#include "engine/render/Fonts.h"

#include <exception>
#include <system_error>

#include "engine/AssetPaths.h"

namespace engine {
namespace {
std::string gDefault = "DejaVu Sans";
std::vector<std::string> gFallbacks = {"DejaVu Sans", "WenQuanYi Micro Hei"};
} // namespace

void Fonts::SetDefaultFamily(std::string family) { gDefault = std::move(family); }
const std::string& Fonts::DefaultFamily() { return gDefault; }
void Fonts::SetFallbackFamilies(std::vector<std::string> families) { gFallbacks = std::move(families); }
const std::vector<std::string>& Fonts::FallbackFamilies() { return gFallbacks; }

std::vector<Fonts::Bundled> Fonts::BundledFallbacks() {
    static constexpr struct {
        const char* family;
        const char* key;
    } kFiles[] = {{"DejaVu Sans", "fonts/DejaVuSans.ttf"}, {"WenQuanYi Micro Hei", "fonts/wqy-microhei.ttf"}};
    std::vector<Bundled> found;
    for (const auto& f : kFiles) {
        try {
            const std::filesystem::path path = AssetPaths::Resolve(f.key);
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec)) found.push_back({f.family, path.string()});
        } catch (const std::exception&) {
            return {}; // no assets folder: nothing of our own to fall back on
        }
    }
    return found;
}

} // namespace engine
