// Reading the coach marks file strictly, keeping a broken one aside, and writing it in order.
// SPDX-License-Identifier: MIT
#include "save/CoachMarksFile.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/IAsyncHelper.h"
#include "engine/DataFolder.h"
#include "engine/ErrorText.h"
#include "engine/Files.h"
#include "engine/PlatformLog.h"
#include "engine/StrictJson.h"
#include "save/GameSaveSystem.h"

namespace Tovrin::Core {

namespace {
// Keeps the names of the marks already shown in memory and mirrors them to a small JSON file. Load
// sets the path and fills the list through Parse, or puts an unusable file aside and starts empty;
// IsShown then answers from memory alone. Remember and ForgetAll change the list first and then
// call Write, which passes the whole text to a background writer. Load has to come first, because
// without a path Write does nothing.
constexpr const char* kShown = "shown";

// An empty field stands for the whole document and gives the bare reason; otherwise the text reads
// like "shown: must be a list of mark names".
std::runtime_error FieldError(const std::string& field, const std::string& reason) {
    return std::runtime_error(field.empty() ? reason : field + ": " + reason);
}
} // namespace

std::filesystem::path CoachMarksFile::FilePath() { return engine::DataFolder::Path() / kFileName; }

std::vector<std::string> CoachMarksFile::Parse(std::string_view text, std::vector<std::string>* pIgnoredFields) {
    nlohmann::json doc;
    try {
        doc = engine::StrictJson::Parse(text, engine::StrictJson::Limits{4, kMaxNames});
    } catch (const engine::StrictJson::Error& e) {
        // Rethrown so that syntax errors have the same form as the checks below.
        throw FieldError(e.Field(), e.Reason());
    }
    if (!doc.is_object()) throw FieldError("", "expected an object {\"shown\": [\"<mark>\", ...]}");
    if (pIgnoredFields) pIgnoredFields->clear();
    for (const auto& [key, value] : doc.items())
        if (key != kShown && pIgnoredFields) pIgnoredFields->push_back(key);
    std::vector<std::string> names;
    const auto shown = doc.find(kShown);
    // An object without the list is valid and means that nothing was shown yet.
    if (shown == doc.end()) return names;
    if (!shown->is_array()) throw FieldError(kShown, "must be a list of mark names");
    for (std::size_t i = 0; i < shown->size(); ++i) {
        const std::string field = engine::StrictJson::Element(kShown, i);
        const nlohmann::json& entry = (*shown)[i];
        if (!entry.is_string()) throw FieldError(field, "must be a mark name in quotes");
        std::string name = entry.get<std::string>();
        if (name.empty()) throw FieldError(field, "is empty");
        if (name.size() > kMaxNameLength)
            throw FieldError(field, "is longer than " + std::to_string(kMaxNameLength) + " characters");
        // One bad entry rejects the whole list: ["a", "b", "a"] throws at index 2 and returns no
        // names.
        if (std::find(names.begin(), names.end(), name) != names.end())
            throw FieldError(field, "\"" + name + "\" is listed twice");
        names.push_back(std::move(name));
    }
    return names;
}

std::string CoachMarksFile::Text(const std::vector<std::string>& names) {
    nlohmann::json doc = nlohmann::json::object();
    doc[kShown] = names;
    return doc.dump() + "\n";
}

void CoachMarksFile::Load(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    // Kept even when there is no file yet, since Write needs it to create one.
    mPath = path;
    mNames.clear();
    std::error_code ec;
    // Looks at a link itself, not its target, so a dangling link is reported as a problem instead
    // of passing for a missing file.
    if (!fs::exists(fs::symlink_status(path, ec))) return;
    std::string problem;
    try {
        std::vector<std::string> ignored;
        mNames = Parse(engine::Files::ReadAllText(path, kMaxFileBytes), &ignored);
        if (!ignored.empty()) {
            std::string list;
            // Dumping each name as JSON quotes and escapes it for the log.
            for (const std::string& name : ignored) list += (list.empty() ? "" : ", ") + nlohmann::json(name).dump();
            engine::PlatformLog::Warning("Coach marks file " + path.string() + ": ignored the field" +
                                         (ignored.size() > 1 ? "s " : " ") + list + ", unknown to this version");
        }
        return;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    mNames.clear();
    constexpr const char* kAgain = "every tip shows again";
    // Moving the file can fail too; catching that here lets the game go on with an empty list.
    try {
        const fs::path aside = engine::Files::KeepAside(path, ".broken-", true);
        engine::PlatformLog::Error("Coach marks file " + path.string() + " could not be used (" + problem +
                                   "); it was kept as " + aside.string() + " and " + kAgain);
    } catch (const std::exception& e) {
        engine::PlatformLog::Error("Coach marks file " + path.string() + " could not be used (" + problem +
                                   ") nor moved aside (" + e.what() + "); " + kAgain);
    }
}

bool CoachMarksFile::IsShown(std::string_view name) const {
    return std::find(mNames.begin(), mNames.end(), name) != mNames.end();
}

void CoachMarksFile::Remember(const std::string& name) {
    // Parse refuses empty and repeated names, so storing one would make the next Load reject the
    // whole file.
    if (name.empty() || IsShown(name)) return;
    mNames.push_back(name);
    Write();
}

void CoachMarksFile::ForgetAll() {
    mNames.clear();
    // Leaves a file with an empty list rather than deleting it.
    Write();
}

void CoachMarksFile::Write() {
    // Another running game holds the data folder: this one writes nothing (it said so at start).
    if (!WritesEnabled || mPath.empty() || GameSaveSystem::Instance().IsLockedOut()) return;
    // The text is made now, so changes to mNames during the write cannot affect it.
    IAsyncHelper::Wrapper(WriteAndReport(mWriter, mPath, Text(mNames)));
}

// Takes everything by value and reads no member, because the coroutine can still be waiting after
// Write has returned.
engine::Task<void> CoachMarksFile::WriteAndReport(std::shared_ptr<SaveFileWriter> writer, std::filesystem::path path,
                                                  std::string text) {
    std::exception_ptr error;
    try {
        engine::Task<void> write = writer->Write(path, std::move(text));
        co_await write;
    } catch (...) {
        error = std::current_exception();
    }
    // A failure is reported here and not passed on. The name stays in mNames, and as each write
    // holds the full list, the next one includes it.
    if (!error) co_return;
    engine::PlatformLog::Error("Coach marks file " + path.string() + " was not written (" + engine::ErrorText(error) +
                               "); the next change tries again");
    GameSaveSystem::Instance().FailureNotice().Report(SaveFailureNotice::ReasonOf(error));
}

} // namespace Tovrin::Core
