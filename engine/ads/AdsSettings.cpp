// The strict reader of the rewarded-video settings file.
// SPDX-License-Identifier: MIT
#include "engine/ads/AdsSettings.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/AssetPaths.h"
#include "engine/DataFolder.h"
#include "engine/Files.h"
#include "engine/StrictJson.h"

namespace engine {

namespace {

// Builds an AdsSettings by laying JSON files over the defaults: first the shipped identity, then
// the file in the data folder. Load runs both through Read, which fetches the text, and Parse,
// which checks it and overwrites just the fields it finds. The first result is the base of the
// second, so the data folder wins. A refused file throws std::invalid_argument, so the caller gets
// no half-filled settings.
constexpr double kMaxSeconds = 3600.0;

// Typed access to the members of one parsed object. An absent field leaves the output as it was; a
// present one of the wrong kind or range throws with source and field name. It keeps references,
// so the document and the source name must outlive it.
class Fields {
public:
    Fields(const nlohmann::json& doc, const std::string& where) : mDoc(doc), mWhere(where) {}

    [[noreturn]] void Fail(std::string_view field, const std::string& reason) const {
        throw std::invalid_argument(mWhere + ": " + StrictJson::Member("", field) + ": " + reason);
    }
    // Null means the field is absent. A JSON null in the file still gives a pointer, and so fails
    // the type checks.
    const nlohmann::json* Get(const char* field) const {
        auto it = mDoc.find(field);
        return it == mDoc.end() ? nullptr : &*it;
    }
    void Text(const char* field, std::string& out) const {
        if (const auto* v = Get(field)) {
            // The message names the field but not its content, which keeps a credential such as
            // appKey out of it.
            if (!v->is_string() || v->get<std::string>().empty()) Fail(field, "must be a non-empty text");
            out = v->get<std::string>();
        }
    }
    void Bool(const char* field, bool& out) const {
        if (const auto* v = Get(field)) {
            if (!v->is_boolean()) Fail(field, "must be true or false");
            out = v->get<bool>();
        }
    }
    void Number(const char* field, double& out, double min, double max) const {
        if (const auto* v = Get(field)) {
            // The type test comes first because get<double> throws the library's own exception on
            // a non-number.
            if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < min || v->get<double>() > max)
                Fail(field, "must be a number from " + Short(min) + " to " + Short(max));
            out = v->get<double>();
        }
    }
    void Integer(const char* field, long long& out, long long min, long long max) const {
        if (const auto* v = Get(field)) {
            // A number held as floating point is refused even if its value is whole.
            if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max)
                Fail(field, "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
            out = v->get<long long>();
        }
    }

private:
    // Trims the six decimals of std::to_string for messages: 3600 becomes "3600.000000", then
    // "3600.", then "3600".
    static std::string Short(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    const nlohmann::json& mDoc;
    const std::string& mWhere;
};

} // namespace

std::filesystem::path AdsSettings::File() { return DataFolder::Path() / kFileName; }

AdsSettings AdsSettings::Load() {
    AdsSettings base;
    std::error_code error;
    // An assets folder without the identity (a test's own) leaves the ids empty.
    const auto identity = AssetPaths::Resolve(kIdentityKey);
    if (std::filesystem::exists(identity, error)) base = Read(identity);
    const auto file = File();
    if (!std::filesystem::exists(file, error))
        return base; // anything there is read, and refused if it must be
    return Read(file, std::move(base));
}

AdsSettings AdsSettings::Read(const std::filesystem::path& file) { return Read(file, AdsSettings{}); }

AdsSettings AdsSettings::Parse(std::string_view text, const std::string& where) {
    return Parse(text, where, AdsSettings{});
}

AdsSettings AdsSettings::Read(const std::filesystem::path& file, AdsSettings base) {
    std::string text;
    try {
        text = Files::ReadAllText(file, 64u << 10);
    } catch (const std::exception& e) {
        throw std::invalid_argument(file.string() + ": cannot be read (" + e.what() + ")");
    }
    return Parse(text, file.string(), std::move(base));
}

AdsSettings AdsSettings::Parse(std::string_view text, const std::string& where, AdsSettings base) {
    nlohmann::json doc;
    try {
        // A good file needs one open object and at most the 13 members below, well within these
        // limits.
        doc = StrictJson::Parse(text, StrictJson::Limits{4, 64});
    } catch (const StrictJson::Error& e) {
        throw std::invalid_argument(where + ": " + e.what());
    }
    if (!doc.is_object()) throw std::invalid_argument(where + ": must be a JSON object");

    static const char* const kKnown[] = {
        "appId",    "appKey", "placementId",  "debugLog",       "initSeconds",        "initFailures", "loadSeconds",
        "fillRate", "seed",   "playFailures", "callbackThread", "closeButtonSeconds", "clip"};
    const Fields f(doc, where);
    // Runs before any value is read, so a misspelt name is refused instead of silently leaving a
    // default. A new setting must be added to kKnown as well as read below.
    for (const auto& [key, value] : doc.items()) {
        bool known = false;
        for (const char* k : kKnown) known |= key == k;
        if (!known) f.Fail(key, "unknown field");
    }

    AdsSettings s = std::move(base);
    f.Text("appId", s.appId);
    f.Text("appKey", s.appKey);
    f.Text("placementId", s.placementId);
    f.Bool("debugLog", s.debugLog);
    f.Number("initSeconds", s.initSeconds, 0.0, kMaxSeconds);
    f.Number("loadSeconds", s.loadSeconds, 0.0, kMaxSeconds);
    f.Number("closeButtonSeconds", s.closeButtonSeconds, 0.0, kMaxSeconds);
    f.Number("fillRate", s.fillRate, 0.0, 1.0);
    // Starts from the current value because Integer leaves n alone when the field is absent. The
    // range passed in makes the cast back to int fit.
    long long n = s.initFailures;
    f.Integer("initFailures", n, -1, std::numeric_limits<int>::max());
    s.initFailures = static_cast<int>(n);
    n = s.playFailures;
    f.Integer("playFailures", n, -1, std::numeric_limits<int>::max());
    s.playFailures = static_cast<int>(n);
    n = s.seed;
    // The upper bound, 4294967295, does not fit a 32-bit int, hence the long long in between.
    f.Integer("seed", n, 0, std::numeric_limits<std::uint32_t>::max());
    s.seed = static_cast<std::uint32_t>(n);
    if (const auto* v = f.Get("callbackThread")) {
        // A value that is not a string equals neither word and ends in the same refusal.
        if (*v == "main")
            s.callbackThread = Thread::Main;
        else if (*v == "background")
            s.callbackThread = Thread::Background;
        else
            f.Fail("callbackThread", "must be \"main\" or \"background\"");
    }
    f.Text("clip", s.clip);
    // Checked even when the file has no clip, so a value from base must be a valid key too.
    if (!AssetPaths::IsValidKey(s.clip)) f.Fail("clip", "must be an asset key such as \"video/splash.ogv\"");
    return s;
}

} // namespace engine
