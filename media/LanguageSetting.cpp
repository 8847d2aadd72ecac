// Reading and writing the language settings file strictly, keeping a broken one aside.
#include "media/LanguageSetting.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <stdexcept>
#include <system_error>

#include "core/IAsyncHelper.h"
#include "engine/DataFolder.h"
#include "engine/Files.h"
#include "engine/PlatformLog.h"
#include "engine/localization/Localization.h"

namespace {
// The first free "<file>.broken-N" beside it; a name already taken is never replaced.
std::filesystem::path MoveAside(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    for (int n = 1; n <= 1000; ++n) {
        fs::path aside = path;
        aside += ".broken-" + std::to_string(n);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(path, aside); // throws with the reason
        return aside;
    }
    throw std::runtime_error("no free name of the form " + path.string() + ".broken-N");
}

// The code the file's text holds; throws std::runtime_error saying what is wrong.
std::string Parse(const std::string& text, const std::vector<engine::LocaleInfo>& offered) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(std::string("not JSON: ") + e.what());
    }
    if (!j.is_object()) throw std::runtime_error("expected an object {\"locale\": \"<code>\"}");
    for (const auto& [key, value] : j.items())
        if (key != "locale") throw std::runtime_error("unknown field \"" + key + "\"");
    const auto it = j.find("locale");
    if (it == j.end()) throw std::runtime_error("field \"locale\" is missing");
    if (!it->is_string()) throw std::runtime_error("field \"locale\" must be a string");
    const std::string code = it->get<std::string>();
    for (const engine::LocaleInfo& locale : offered)
        if (locale.code == code) return code;
    std::string known;
    for (const engine::LocaleInfo& locale : offered) known += (known.empty() ? "" : ", ") + locale.code;
    throw std::runtime_error("field \"locale\": \"" + code + "\" is not offered (offered: " + known + ")");
}
} // namespace

std::filesystem::path LanguageSetting::FilePath() { return engine::DataFolder::Path() / kFileName; }

std::string LanguageSetting::Text(const std::string& code) { return nlohmann::json{{"locale", code}}.dump() + "\n"; }

std::string LanguageSetting::Load(const std::filesystem::path& file, const std::vector<engine::LocaleInfo>& offered) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (!fs::exists(status)) return {};
    std::string problem;
    try {
        if (!fs::is_regular_file(fs::status(file, ec))) throw std::runtime_error("not a regular file");
        const std::uintmax_t size = fs::file_size(file);
        if (size > kMaxFileBytes)
            throw std::runtime_error(std::to_string(size) + " bytes, more than " + std::to_string(kMaxFileBytes));
        return Parse(engine::Files::ReadAllText(file), offered);
    } catch (const std::exception& e) {
        problem = e.what();
    }
    try {
        const fs::path aside = MoveAside(file);
        engine::PlatformLog::Error("Settings file " + file.string() + " could not be used (" + problem +
                                   "); it was kept as " + aside.string() + " and the system's language is used");
    } catch (const std::exception& e) {
        engine::PlatformLog::Error("Settings file " + file.string() + " could not be used (" + problem +
                                   ") nor moved aside (" + e.what() + "); the system's language is used");
    }
    return {};
}

void LanguageSetting::Save(const std::filesystem::path& file, const std::string& code) {
    Tovrin::Core::IAsyncHelper::Wrapper(engine::Files::WriteAllTextAsync(file, Text(code)));
}

void LanguageSetting::ApplySaved(const std::string& commandLineLocale) {
    if (!commandLineLocale.empty()) return;
    const std::string saved = Load(FilePath(), engine::Localization::Locales());
    if (!saved.empty()) engine::Localization::SetSelectedLocale(saved);
}
