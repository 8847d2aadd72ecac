// Fuzz target: the ad-service settings reader refuses bad text with one invalid_argument, and
// what it accepts holds values the service can use.
// SPDX-License-Identifier: MIT
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "engine/ads/AdsSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::AdsSettings settings;
    try {
        settings = engine::AdsSettings::Parse(text, "ads.json");
    } catch (const std::invalid_argument&) {
        return 0;
    }
    if (!(settings.fillRate >= 0.0 && settings.fillRate <= 1.0)) std::abort();
    if (!(settings.initSeconds >= 0.0) || !(settings.loadSeconds >= 0.0) || !(settings.closeButtonSeconds >= 0.0))
        std::abort();
    return 0;
}
