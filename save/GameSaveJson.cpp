// Writes the save document as compact JSON and reads it back by the merge rules of the file.
#include "save/GameSaveJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Tovrin::Core {
namespace {

using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

// ---- writing ----

// Strict UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF): what the reader accepts.
bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra;
        std::uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

const std::string& CheckedText(const std::string& text, const std::string& where) {
    if (!IsValidUtf8(text)) throw std::runtime_error("cannot save " + where + ": the text is not valid UTF-8");
    return text;
}

OrderedJson WriteSettings(const UserSettingData& s) {
    OrderedJson j = OrderedJson::object();
    j["Setting1"] = s.Setting1;
    j["PermitSound"] = s.PermitSound;
    j["PermitBGM"] = s.PermitBGM;
    j["PermitStory"] = s.PermitStory;
    return j;
}

OrderedJson WriteProgress(const PlayerGlobalData& p, const std::string& where) {
    OrderedJson j = OrderedJson::object();
    j["PlayerName"] = CheckedText(p.PlayerName, where + ".PlayerName");
    j["UnlockChapterIndex"] = p.UnlockChapterIndex;
    j["UnlockLevelList"] = p.UnlockLevelList();
    return j;
}

OrderedJson WriteChapterTips(const ChapterTipData& c) {
    OrderedJson levels = OrderedJson::object();
    for (const auto& [level, step] : c.LevelTipDataDict) levels[std::to_string(level)] = step;
    OrderedJson j = OrderedJson::object();
    j["LevelTipDataDict"] = std::move(levels);
    return j;
}

OrderedJson WriteTips(const TipData& t) {
    OrderedJson chapters = OrderedJson::object();
    for (const auto& [chapter, record] : t.ChatperTipDataDict)
        chapters[std::to_string(chapter)] = record ? WriteChapterTips(*record) : OrderedJson(nullptr);
    OrderedJson j = OrderedJson::object();
    j["ChatperTipDataDict"] = std::move(chapters);
    return j;
}

OrderedJson WriteSlot(const UserSlotData& s, const std::string& where) {
    OrderedJson j = OrderedJson::object();
    j["SlotID"] = s.SlotID;
    j["PlayerGlobalData"] = WriteProgress(s.PlayerGlobalData, where + ".PlayerGlobalData");
    j["TipData"] = WriteTips(s.TipData);
    return j;
}

OrderedJson WriteUser(const UserData& u, const std::string& where) {
    OrderedJson slots = OrderedJson::object();
    for (const auto& [id, slot] : u.UserSlotDataDict) {
        const std::string key = std::to_string(id);
        slots[key] = slot ? WriteSlot(*slot, where + ".UserSlotDataDict[\"" + key + "\"]") : OrderedJson(nullptr);
    }
    OrderedJson j = OrderedJson::object();
    j["UserName"] = CheckedText(u.UserName, where + ".UserName");
    j["UserSettingData"] = WriteSettings(u.UserSettingData);
    j["UserSlotDataDict"] = std::move(slots);
    return j;
}

// ---- reading ----

std::string Member(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

std::string Entry(const std::string& path, const std::string& key) { return path + "[\"" + key + "\"]"; }

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error((where.empty() ? std::string("the document") : where) + ": " + what);
}

[[noreturn]] void WrongKind(const std::string& where, std::string_view expected, const Json& found) {
    Fail(where, "expected " + std::string(expected) + ", found " + std::string(found.type_name()));
}

// The member's value, or nullptr when it is missing or null (both keep the new object's value).
const Json* Find(const Json& object, std::string_view name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

constexpr std::string_view kWholeNumber = "a whole number from -2147483648 to 2147483647";

std::int32_t ToInt32(const Json& v, const std::string& where) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                return static_cast<std::int32_t>(u);
        } else {
            const auto s = v.get<std::int64_t>();
            if (s >= std::numeric_limits<std::int32_t>::min() && s <= std::numeric_limits<std::int32_t>::max())
                return static_cast<std::int32_t>(s);
        }
        Fail(where, "expected " + std::string(kWholeNumber) + ", found " + v.dump());
    }
    if (v.is_number_float()) {
        // A writer that spells whole numbers as 3.0 still means 3.
        const double d = v.get<double>();
        if (std::isfinite(d) && d == std::trunc(d) && d >= std::numeric_limits<std::int32_t>::min() &&
            d <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(d);
        Fail(where, "expected " + std::string(kWholeNumber) + ", found " + v.dump());
    }
    WrongKind(where, kWholeNumber, v);
}

std::int32_t KeyToInt32(const std::string& key, const std::string& where) {
    std::int32_t value = 0;
    const char* first = key.data();
    const char* last = key.data() + key.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (key.empty() || ec != std::errc() || end != last)
        Fail(where, "the key \"" + key + "\" is not " + std::string(kWholeNumber));
    return value;
}

void ReadInt(const Json& object, std::string_view name, std::int32_t& out, const std::string& path) {
    if (const Json* v = Find(object, name)) out = ToInt32(*v, Member(path, name));
}

void ReadBool(const Json& object, std::string_view name, bool& out, const std::string& path) {
    if (const Json* v = Find(object, name)) {
        if (!v->is_boolean()) WrongKind(Member(path, name), "true or false", *v);
        out = v->get<bool>();
    }
}

void ReadString(const Json& object, std::string_view name, std::string& out, const std::string& path) {
    if (const Json* v = Find(object, name)) {
        if (!v->is_string()) WrongKind(Member(path, name), "a string", *v);
        out = v->get<std::string>();
    }
}

// The member as an object, or nullptr when it is missing or null.
const Json* FindObject(const Json& object, std::string_view name, const std::string& path) {
    const Json* v = Find(object, name);
    if (v && !v->is_object()) WrongKind(Member(path, name), "an object", *v);
    return v;
}

void ReadSettings(const Json& j, UserSettingData& s, const std::string& path) {
    ReadInt(j, "Setting1", s.Setting1, path);
    ReadBool(j, "PermitSound", s.PermitSound, path);
    ReadBool(j, "PermitBGM", s.PermitBGM, path);
    ReadBool(j, "PermitStory", s.PermitStory, path);
}

void ReadProgress(const Json& j, PlayerGlobalData& p, const std::string& path) {
    ReadString(j, "PlayerName", p.PlayerName, path);
    ReadInt(j, "UnlockChapterIndex", p.UnlockChapterIndex, path);
    if (const Json* list = Find(j, "UnlockLevelList")) {
        const std::string where = Member(path, "UnlockLevelList");
        if (!list->is_array()) WrongKind(where, "an array of whole numbers", *list);
        auto& levels = p.UnlockLevelList();
        levels.clear();
        levels.reserve(list->size());
        for (std::size_t i = 0; i < list->size(); ++i)
            levels.push_back(ToInt32((*list)[i], where + "[" + std::to_string(i) + "]"));
    }
}

// Merges a JSON object keyed by decimal text into an int-keyed map of records: each key of
// the file gets a record read over a new object; keys the file lacks keep their entries.
template <class Record, class ReadFn>
void MergeRecords(const Json& j, std::string_view name, std::map<std::int32_t, std::shared_ptr<Record>>& map,
                  const std::string& path, ReadFn read) {
    const Json* object = FindObject(j, name, path);
    if (!object) return;
    const std::string where = Member(path, name);
    for (const auto& [key, value] : object->items()) {
        const std::string entry = Entry(where, key);
        const std::int32_t id = KeyToInt32(key, where);
        auto record = std::make_shared<Record>();
        if (!value.is_null()) {
            if (!value.is_object()) WrongKind(entry, "an object", value);
            read(value, *record, entry);
        }
        map[id] = std::move(record);
    }
}

void ReadChapterTips(const Json& j, ChapterTipData& c, const std::string& path) {
    const Json* object = FindObject(j, "LevelTipDataDict", path);
    if (!object) return;
    const std::string where = Member(path, "LevelTipDataDict");
    for (const auto& [key, value] : object->items())
        c.LevelTipDataDict[KeyToInt32(key, where)] = ToInt32(value, Entry(where, key));
}

void ReadTips(const Json& j, TipData& t, const std::string& path) {
    MergeRecords(j, "ChatperTipDataDict", t.ChatperTipDataDict, path, ReadChapterTips);
}

void ReadSlot(const Json& j, UserSlotData& s, const std::string& path) {
    ReadInt(j, "SlotID", s.SlotID, path);
    if (const Json* p = FindObject(j, "PlayerGlobalData", path))
        ReadProgress(*p, s.PlayerGlobalData, Member(path, "PlayerGlobalData"));
    if (const Json* t = FindObject(j, "TipData", path)) ReadTips(*t, s.TipData, Member(path, "TipData"));
}

void ReadUser(const Json& j, UserData& u, const std::string& path) {
    ReadString(j, "UserName", u.UserName, path);
    if (const Json* s = FindObject(j, "UserSettingData", path))
        ReadSettings(*s, u.UserSettingData, Member(path, "UserSettingData"));
    MergeRecords(j, "UserSlotDataDict", u.UserSlotDataDict, path, ReadSlot);
}

void ReadDocument(const Json& j, GameSaveData& d) {
    ReadString(j, "GameName", d.GameName, "");
    ReadString(j, "GameVersion", d.GameVersion, "");
    const Json* users = FindObject(j, "UserDataDict", "");
    if (!users) return;
    for (const auto& [name, value] : users->items()) {
        const std::string entry = Entry("UserDataDict", name);
        auto user = std::make_shared<UserData>();
        if (!value.is_null()) {
            if (!value.is_object()) WrongKind(entry, "an object", value);
            ReadUser(value, *user, entry);
        }
        d.UserDataDict[name] = std::move(user);
    }
}

} // namespace

std::string GameSaveJson::Write(const GameSaveData& rData) {
    OrderedJson users = OrderedJson::object();
    for (const auto& [name, user] : rData.UserDataDict) {
        const std::string where = "UserDataDict[\"" + name + "\"]";
        users[CheckedText(name, "the user name key " + where)] = user ? WriteUser(*user, where) : OrderedJson(nullptr);
    }
    OrderedJson j = OrderedJson::object();
    j["GameName"] = CheckedText(rData.GameName, "GameName");
    j["GameVersion"] = CheckedText(rData.GameVersion, "GameVersion");
    j["UserDataDict"] = std::move(users);
    // Compact, non-ASCII characters as they are; every text was checked above.
    return j.dump(-1, ' ', false, OrderedJson::error_handler_t::strict);
}

std::shared_ptr<GameSaveData> GameSaveJson::Read(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) Fail("", "the text is empty");
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        Fail("", std::string("not valid JSON (") + e.what() + ")");
    }
    if (j.is_null()) Fail("", "the text holds only null, no save data");
    if (!j.is_object()) WrongKind("", "an object", j);
    auto data = std::make_shared<GameSaveData>();
    ReadDocument(j, *data);
    return data;
}

} // namespace Tovrin::Core
