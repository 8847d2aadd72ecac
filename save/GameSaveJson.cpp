// Writes the save document as compact JSON and reads it back by the merge rules of the file.
// SPDX-License-Identifier: MIT
#include "save/GameSaveJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "save/TextExcerpt.h"

namespace Tovrin::Core {
namespace {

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

// Appends the file's text directly: the document is written at every save on the main thread,
// and building a JSON tree first costs several times more than the text itself.
class TextWriter {
public:
    explicit TextWriter(std::string& rOut) : mOut(rOut) {}

    void Raw(std::string_view s) { mOut.append(s); }
    void Int(std::int32_t v) {
        char buf[16];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        mOut.append(buf, r.ptr);
    }
    void Bool(bool b) { mOut.append(b ? "true" : "false"); }
    void IntKey(std::int32_t k) {
        mOut.push_back('"');
        Int(k);
        mOut.append("\":");
    }

    // A JSON string with the standard escapes; characters beyond ASCII as they are. Text that
    // is not UTF-8 could not be read back, so it is refused; where() names the member.
    template <class Where>
    void Text(std::string_view text, Where where) {
        if (!IsValidUtf8(text)) throw std::runtime_error("cannot save " + where() + ": the text is not valid UTF-8");
        static constexpr char kHex[] = "0123456789abcdef";
        mOut.push_back('"');
        for (char ch : text) {
            const auto c = static_cast<unsigned char>(ch);
            switch (c) {
            case '"': mOut.append("\\\""); break;
            case '\\': mOut.append("\\\\"); break;
            case '\b': mOut.append("\\b"); break;
            case '\f': mOut.append("\\f"); break;
            case '\n': mOut.append("\\n"); break;
            case '\r': mOut.append("\\r"); break;
            case '\t': mOut.append("\\t"); break;
            default:
                if (c < 0x20) {
                    mOut.append("\\u00");
                    mOut.push_back(kHex[c >> 4]);
                    mOut.push_back(kHex[c & 0xF]);
                } else {
                    mOut.push_back(ch);
                }
            }
        }
        mOut.push_back('"');
    }

private:
    std::string& mOut;
};

void WriteSettings(TextWriter& w, const UserSettingData& s) {
    w.Raw("{\"Setting1\":");
    w.Int(s.Setting1);
    w.Raw(",\"PermitSound\":");
    w.Bool(s.PermitSound);
    w.Raw(",\"PermitBGM\":");
    w.Bool(s.PermitBGM);
    w.Raw(",\"PermitStory\":");
    w.Bool(s.PermitStory);
    w.Raw("}");
}

template <class Where>
void WriteProgress(TextWriter& w, const PlayerGlobalData& p, Where where) {
    w.Raw("{\"PlayerName\":");
    w.Text(p.PlayerName, [&] { return where() + ".PlayerGlobalData.PlayerName"; });
    w.Raw(",\"UnlockChapterIndex\":");
    w.Int(p.UnlockChapterIndex);
    w.Raw(",\"UnlockLevelList\":[");
    bool first = true;
    for (std::int32_t level : p.UnlockLevelList()) {
        if (!first) w.Raw(",");
        first = false;
        w.Int(level);
    }
    w.Raw("]}");
}

void WriteTips(TextWriter& w, const TipData& t) {
    w.Raw("{\"ChatperTipDataDict\":{");
    bool firstChapter = true;
    for (const auto& [chapter, record] : t.ChatperTipDataDict) {
        if (!firstChapter) w.Raw(",");
        firstChapter = false;
        w.IntKey(chapter);
        if (!record) {
            w.Raw("null");
            continue;
        }
        w.Raw("{\"LevelTipDataDict\":{");
        bool firstLevel = true;
        for (const auto& [level, step] : record->LevelTipDataDict) {
            if (!firstLevel) w.Raw(",");
            firstLevel = false;
            w.IntKey(level);
            w.Int(step);
        }
        w.Raw("}}");
    }
    w.Raw("}}");
}

template <class Where>
void WriteSlot(TextWriter& w, const UserSlotData& s, Where where) {
    w.Raw("{\"SlotID\":");
    w.Int(s.SlotID);
    w.Raw(",\"PlayerGlobalData\":");
    WriteProgress(w, s.PlayerGlobalData, where);
    w.Raw(",\"TipData\":");
    WriteTips(w, s.TipData);
    w.Raw("}");
}

template <class Where>
void WriteUser(TextWriter& w, const UserData& u, Where where) {
    w.Raw("{\"UserName\":");
    w.Text(u.UserName, [&] { return where() + ".UserName"; });
    w.Raw(",\"UserSettingData\":");
    WriteSettings(w, u.UserSettingData);
    w.Raw(",\"UserSlotDataDict\":");
    // Read back, {} gains a new slot 0: only null reads back as the absent (empty) map.
    if (u.UserSlotDataDict.empty()) {
        w.Raw("null}");
        return;
    }
    w.Raw("{");
    bool first = true;
    for (const auto& [id, slot] : u.UserSlotDataDict) {
        if (!first) w.Raw(",");
        first = false;
        w.IntKey(id);
        if (slot)
            WriteSlot(w, *slot, [&, id = id] { return where() + ".UserSlotDataDict[\"" + std::to_string(id) + "\"]"; });
        else
            w.Raw("null");
    }
    w.Raw("}}");
}

// ---- reading ----

std::string Member(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

// Keys are quoted as excerpts: a broken file's key can be any size and hold any bytes.
std::string Entry(const std::string& path, const std::string& key) {
    return path + "[" + TextExcerpt::Quote(key) + "]";
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error((where.empty() ? std::string("the document") : where) + ": " + what);
}

[[noreturn]] void WrongKind(const std::string& where, std::string_view expected, const Json& found) {
    Fail(where, "expected " + std::string(expected) + ", found " + std::string(found.type_name()));
}

// The member's value (possibly null), or nullptr when it is missing (which keeps the new
// object's value).
const Json* Find(const Json& object, std::string_view name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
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
        Fail(where, "the key " + TextExcerpt::Quote(key) + " is not " + std::string(kWholeNumber));
    return value;
}

// Numbers and booleans cannot be absent: null is refused like any other wrong kind.
void ReadInt(const Json& object, std::string_view name, std::int32_t& out, const std::string& path) {
    if (const Json* v = Find(object, name)) out = ToInt32(*v, Member(path, name));
}

void ReadBool(const Json& object, std::string_view name, bool& out, const std::string& path) {
    if (const Json* v = Find(object, name)) {
        if (!v->is_boolean()) WrongKind(Member(path, name), "true or false", *v);
        out = v->get<bool>();
    }
}

// A null string is absent, which a std::string holds as empty text.
void ReadString(const Json& object, std::string_view name, std::string& out, const std::string& path) {
    if (const Json* v = Find(object, name)) {
        if (v->is_null()) {
            out.clear();
            return;
        }
        if (!v->is_string()) WrongKind(Member(path, name), "a string", *v);
        out = v->get<std::string>();
    }
}

// The member as an object (missing: nullptr; null: nullptr and bNull set, for the caller to
// make the member absent).
const Json* FindObject(const Json& object, std::string_view name, const std::string& path, bool& bNull) {
    const Json* v = Find(object, name);
    bNull = v && v->is_null();
    if (bNull) return nullptr;
    if (v && !v->is_object()) WrongKind(Member(path, name), "an object", *v);
    return v;
}

// A nested record held by value cannot be absent; a null one is read as a record with every
// member absent: empty text, maps and list, numbers 0 and flags off (never the new values).
void MakeAbsent(UserSettingData& s) {
    s.Setting1 = 0;
    s.PermitSound = false;
    s.PermitBGM = false;
    s.PermitStory = false;
}

void MakeAbsent(PlayerGlobalData& p) {
    p.PlayerName.clear();
    p.UnlockChapterIndex = 0;
    p.UnlockLevelList().clear();
}

void MakeAbsent(TipData& t) { t.ChatperTipDataDict.clear(); }

template <class Record, class ReadFn>
void ReadRecord(const Json& j, std::string_view name, Record& out, const std::string& path, ReadFn read) {
    bool isNull = false;
    if (const Json* v = FindObject(j, name, path, isNull))
        read(*v, out, Member(path, name));
    else if (isNull)
        MakeAbsent(out);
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
        auto& levels = p.UnlockLevelList();
        levels.clear(); // null: an absent list, which the property holds as empty
        if (list->is_null()) return;
        if (!list->is_array()) WrongKind(where, "an array of whole numbers", *list);
        levels.reserve(list->size());
        for (std::size_t i = 0; i < list->size(); ++i)
            levels.push_back(ToInt32((*list)[i], where + "[" + std::to_string(i) + "]"));
    }
}

// A map entry's record read over a new object, or nullptr (an absent record) for null.
template <class Record, class ReadFn>
std::shared_ptr<Record> ReadEntry(const Json& value, const std::string& entry, ReadFn read) {
    if (value.is_null()) return nullptr;
    if (!value.is_object()) WrongKind(entry, "an object", value);
    auto record = std::make_shared<Record>();
    read(value, *record, entry);
    return record;
}

// Merges a JSON object keyed by decimal text into an int-keyed map of records: each key of
// the file gets a record read over a new object; keys the file lacks keep their entries. A
// null map is absent: the map is left empty.
template <class Record, class ReadFn>
void MergeRecords(const Json& j, std::string_view name, std::map<std::int32_t, std::shared_ptr<Record>>& map,
                  const std::string& path, ReadFn read) {
    bool isNull = false;
    const Json* object = FindObject(j, name, path, isNull);
    if (isNull) map.clear();
    if (!object) return;
    const std::string where = Member(path, name);
    for (const auto& [key, value] : object->items()) {
        const std::int32_t id = KeyToInt32(key, where);
        map[id] = ReadEntry<Record>(value, Entry(where, key), read);
    }
}

void ReadChapterTips(const Json& j, ChapterTipData& c, const std::string& path) {
    bool isNull = false;
    const Json* object = FindObject(j, "LevelTipDataDict", path, isNull);
    if (isNull) c.LevelTipDataDict.clear();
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
    ReadRecord(j, "PlayerGlobalData", s.PlayerGlobalData, path, ReadProgress);
    ReadRecord(j, "TipData", s.TipData, path, ReadTips);
}

void ReadUser(const Json& j, UserData& u, const std::string& path) {
    ReadString(j, "UserName", u.UserName, path);
    ReadRecord(j, "UserSettingData", u.UserSettingData, path, ReadSettings);
    MergeRecords(j, "UserSlotDataDict", u.UserSlotDataDict, path, ReadSlot);
}

void ReadDocument(const Json& j, GameSaveData& d) {
    ReadString(j, "GameName", d.GameName, "");
    ReadString(j, "GameVersion", d.GameVersion, "");
    bool isNull = false;
    const Json* users = FindObject(j, "UserDataDict", "", isNull);
    if (isNull) d.UserDataDict.clear();
    if (!users) return;
    for (const auto& [name, value] : users->items())
        d.UserDataDict[name] = ReadEntry<UserData>(value, Entry("UserDataDict", name), ReadUser);
}

// ---- members of a newer version ----

// Collects the paths of members the classes do not have, in file order. Runs on a text Read has
// accepted, so every known member has its expected kind (or is null).
class UnknownMemberWalk {
public:
    explicit UnknownMemberWalk(std::vector<std::string>& rOut) : mOut(rOut) {}

    void Document(const Json& j) {
        Note(j, {"GameName", "GameVersion", "UserDataDict"}, "");
        Entries(j, "UserDataDict", "", &UnknownMemberWalk::User);
    }

private:
    using Walk = void (UnknownMemberWalk::*)(const Json&, const std::string&);

    void Note(const Json& object, std::initializer_list<std::string_view> known, const std::string& path) {
        for (const auto& [key, value] : object.items())
            if (std::find(known.begin(), known.end(), key) == known.end())
                mOut.push_back(Member(path, TextExcerpt::Quote(key)));
    }
    // A member holding one record.
    void Record(const Json& j, std::string_view name, const std::string& path, Walk walk) {
        const Json* v = Find(j, name);
        if (v && v->is_object()) (this->*walk)(*v, Member(path, name));
    }
    // A member holding a map of records.
    void Entries(const Json& j, std::string_view name, const std::string& path, Walk walk) {
        const Json* map = Find(j, name);
        if (!map || !map->is_object()) return;
        const std::string where = Member(path, name);
        for (const auto& [key, value] : map->items())
            if (value.is_object()) (this->*walk)(value, Entry(where, key));
    }

    void User(const Json& j, const std::string& path) {
        Note(j, {"UserName", "UserSettingData", "UserSlotDataDict"}, path);
        Record(j, "UserSettingData", path, &UnknownMemberWalk::Settings);
        Entries(j, "UserSlotDataDict", path, &UnknownMemberWalk::Slot);
    }
    void Settings(const Json& j, const std::string& path) {
        Note(j, {"Setting1", "PermitSound", "PermitBGM", "PermitStory"}, path);
    }
    void Slot(const Json& j, const std::string& path) {
        Note(j, {"SlotID", "PlayerGlobalData", "TipData"}, path);
        Record(j, "PlayerGlobalData", path, &UnknownMemberWalk::Progress);
        Record(j, "TipData", path, &UnknownMemberWalk::Tips);
    }
    void Progress(const Json& j, const std::string& path) {
        Note(j, {"PlayerName", "UnlockChapterIndex", "UnlockLevelList"}, path);
    }
    void Tips(const Json& j, const std::string& path) {
        Note(j, {"ChatperTipDataDict"}, path);
        Entries(j, "ChatperTipDataDict", path, &UnknownMemberWalk::ChapterTips);
    }
    void ChapterTips(const Json& j, const std::string& path) { Note(j, {"LevelTipDataDict"}, path); }

    std::vector<std::string>& mOut;
};

// The parser's message ends with the token it last read, which in a broken file can be the
// whole rest of the file: only an excerpt of it is kept.
std::string ParserMessage(std::string_view message) {
    constexpr std::string_view kLastRead = "; last read: '";
    const std::size_t at = message.find(kLastRead);
    constexpr std::size_t kMaxHead = 4 * TextExcerpt::kMaxChars;
    if (at == std::string_view::npos)
        return message.size() <= kMaxHead ? std::string(message) : TextExcerpt::Quote(message, kMaxHead);
    std::string_view token = message.substr(at + kLastRead.size());
    if (!token.empty() && token.back() == '\'') token.remove_suffix(1);
    return std::string(message.substr(0, std::min(at, kMaxHead))) + "; last read: " +
           TextExcerpt::Quote(token);
}

} // namespace

std::string GameSaveJson::Write(const GameSaveData& rData) {
    std::string out;
    out.reserve(1024);
    TextWriter w(out);
    w.Raw("{\"GameName\":");
    w.Text(rData.GameName, [] { return std::string("GameName"); });
    w.Raw(",\"GameVersion\":");
    w.Text(rData.GameVersion, [] { return std::string("GameVersion"); });
    w.Raw(",\"UserDataDict\":");
    // Read back, {} gains the default user: only null reads back as the absent (empty) map.
    if (rData.UserDataDict.empty()) {
        w.Raw("null}");
        return out;
    }
    w.Raw("{");
    bool first = true;
    for (const auto& [name, user] : rData.UserDataDict) {
        if (!first) w.Raw(",");
        first = false;
        auto where = [&name = name] { return "UserDataDict[\"" + name + "\"]"; };
        w.Text(name, [&] { return "the user name key " + where(); });
        w.Raw(":");
        if (user)
            WriteUser(w, *user, where);
        else
            w.Raw("null");
    }
    w.Raw("}}");
    return out;
}

std::shared_ptr<GameSaveData> GameSaveJson::Read(std::string_view text, std::vector<std::string>* pUnknownMembers) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) Fail("", "the text is empty");
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {
        // Syntax errors and numbers too large to hold alike.
        Fail("", "not valid JSON (" + ParserMessage(e.what()) + ")");
    }
    if (j.is_null()) Fail("", "the text holds only null, no save data");
    if (!j.is_object()) WrongKind("", "an object", j);
    auto data = std::make_shared<GameSaveData>();
    ReadDocument(j, *data);
    if (pUnknownMembers) {
        pUnknownMembers->clear();
        UnknownMemberWalk(*pUnknownMembers).Document(j);
    }
    return data;
}

} // namespace Tovrin::Core
