// Fuzz target: the language settings reader refuses bad text with one runtime_error, and what it
// accepts is an offered locale whose written text reads back to the same code.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "media/LanguageSetting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<engine::LocaleInfo> offered{{"en", "English", "DejaVu Sans"}, {"zh-Hans", "Chinese", "WenQuanYi Micro Hei"}};
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string code;
    try {
        code = LanguageSetting::Parse(text, offered);
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (code != "en" && code != "zh-Hans") std::abort();
    if (LanguageSetting::Parse(LanguageSetting::Text(code), offered) != code) std::abort();
    return 0;
}
