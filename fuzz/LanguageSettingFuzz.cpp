// Fuzz target: the settings file reader refuses bad text with one runtime_error, ignores only
// fields it does not know, and what it accepts names no locale or an offered one, and writes back
// to text that reads to the same values.
// SPDX-License-Identifier: MIT
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "media/LanguageSetting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<engine::LocaleInfo> offered{{"en", "English", "DejaVu Sans"},
                                                         {"zh-Hans", "Chinese", "WenQuanYi Micro Hei"}};
    const std::string text(reinterpret_cast<const char*>(data), size);
    LanguageSetting::Values values;
    std::vector<std::string> ignored;
    try {
        values = LanguageSetting::Parse(text, offered, &ignored);
    } catch (const std::runtime_error&) {
        return 0;
    }
    // Only fields it does not know are ignored.
    for (const std::string& field : ignored)
        if (field == "locale" || field == "noWinCue" || field == "reducedMotion" || field == "textSize") std::abort();
    if (!values.locale.empty() && values.locale != "en" && values.locale != "zh-Hans") std::abort();
    if (LanguageSetting::Parse(LanguageSetting::Text(values), offered) != values) std::abort();
    return 0;
}
