// Strict JSON parsing through the library's event interface, building the document as it goes.
// SPDX-License-Identifier: MIT
#include "engine/StrictJson.h"

#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Json = nlohmann::json;

// The library's message without its "[json.exception.parse_error.101] " prefix.
std::string WithoutExceptionId(std::string what) {
    if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
        what = what.substr(close + 2);
    return what;
}

// Receives the parser's events and builds the document. Each new member is inserted at once, so
// a repeated name is found by one map lookup instead of a scan of the members before it.
class Builder {
public:
    explicit Builder(const StrictJson::Limits& limits) : mLimits(limits) {}

    Json Result;
    std::optional<StrictJson::Error> Failure;

    bool null() { return Place(Json(nullptr)) != nullptr; }
    bool boolean(bool value) { return Place(Json(value)) != nullptr; }
    bool number_integer(Json::number_integer_t value) { return Place(Json(value)) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t value) { return Place(Json(value)) != nullptr; }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Place(Json(value)) != nullptr; }
    bool string(Json::string_t& value) { return Place(Json(std::move(value))) != nullptr; }
    bool binary(Json::binary_t& value) { return Place(Json::binary(std::move(value))) != nullptr; }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& name) {
        Frame& top = mFrames.back();
        auto& members = top.value->get_ref<Json::object_t&>();
        if (members.size() >= mLimits.MaxEntries) return TooMany();
        auto [it, inserted] = members.emplace(std::move(name), nullptr);
        if (!inserted) return Fail(StrictJson::Member(Path(), it->first), "field given more than once");
        top.slot = &it->second;
        top.key = &it->first;
        return true;
    }

    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) {
        // 406: a number too large for a double; the library's message would name no field.
        if (e.id == 406) return Fail(NextField(), "number " + token + " is too large (beyond the range of a double)");
        return Fail("", "malformed JSON: " + WithoutExceptionId(e.what()));
    }

private:
    struct Frame {
        Json* value;
        Json* slot = nullptr;             // objects: where the member being read goes
        const std::string* key = nullptr; // objects: its name
    };

    bool Fail(std::string field, std::string reason) {
        if (!Failure) Failure.emplace(std::move(field), std::move(reason));
        return false;
    }

    bool TooMany() {
        return Fail(Path(), "holds more than " + std::to_string(mLimits.MaxEntries) + " entries (the most this file may hold)");
    }

    // The path of the innermost open object or array.
    std::string Path() const {
        std::string path;
        for (std::size_t i = 1; i < mFrames.size(); ++i) {
            const Frame& parent = mFrames[i - 1];
            path = parent.value->is_array() ? StrictJson::Element(path, parent.value->size() - 1)
                                            : StrictJson::Member(path, *parent.key);
        }
        return path;
    }

    // The path of the value the parser reads next.
    std::string NextField() const {
        if (mFrames.empty()) return {};
        const Frame& top = mFrames.back();
        if (top.value->is_array()) return StrictJson::Element(Path(), top.value->size());
        return top.key ? StrictJson::Member(Path(), *top.key) : Path();
    }

    // Puts a value where the parser is; nullptr when the enclosing list is full.
    Json* Place(Json&& value) {
        if (mFrames.empty()) {
            Result = std::move(value);
            return &Result;
        }
        Frame& top = mFrames.back();
        if (top.value->is_array()) {
            auto& elements = top.value->get_ref<Json::array_t&>();
            if (elements.size() >= mLimits.MaxEntries) {
                TooMany();
                return nullptr;
            }
            // The vector may move its elements, but only the last one can be open, and nothing
            // is added to this array while it is.
            elements.push_back(std::move(value));
            return &elements.back();
        }
        *top.slot = std::move(value);
        return top.slot;
    }

    bool Open(Json&& container) {
        if (mFrames.size() >= mLimits.MaxDepth)
            return Fail(NextField(), "nested more than " + std::to_string(mLimits.MaxDepth) + " levels deep");
        Json* placed = Place(std::move(container));
        if (!placed) return false;
        mFrames.push_back(Frame{placed});
        return true;
    }

    bool Close() {
        mFrames.pop_back();
        return true;
    }

    StrictJson::Limits mLimits;
    std::vector<Frame> mFrames;
};

} // namespace

StrictJson::Error::Error(std::string field, std::string reason)
    : std::runtime_error(field.empty() ? reason : field + ": " + reason),
      mField(std::move(field)),
      mReason(std::move(reason)) {}

Json StrictJson::Parse(std::string_view text, const Limits& limits) {
    Builder builder(limits);
    const bool complete = Json::sax_parse(text.begin(), text.end(), &builder);
    if (builder.Failure) throw *builder.Failure;
    if (!complete) throw Error("", "malformed JSON");
    return std::move(builder.Result);
}

std::string StrictJson::Member(const std::string& parent, std::string_view key) {
    if (parent.empty()) return std::string(key);
    return parent + "." + std::string(key);
}

std::string StrictJson::Element(const std::string& parent, std::size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

} // namespace engine
