// Font families: the default and the fallbacks (files are found per platform).
// SPDX-License-Identifier: MIT
#include "engine/render/Fonts.h"

namespace engine {
namespace {
std::string gDefault = "DejaVu Sans";
std::vector<std::string> gFallbacks = {"DejaVu Sans", "WenQuanYi Micro Hei"};
} // namespace

void Fonts::SetDefaultFamily(std::string family) { gDefault = std::move(family); }
const std::string& Fonts::DefaultFamily() { return gDefault; }
void Fonts::SetFallbackFamilies(std::vector<std::string> families) { gFallbacks = std::move(families); }
const std::vector<std::string>& Fonts::FallbackFamilies() { return gFallbacks; }

} // namespace engine
