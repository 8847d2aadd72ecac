// The coach marks a player has already been through, kept in a file of our own beside the save
// (the save file's format has no room for them).
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Task.h"
#include "save/SaveFileWriter.h"

namespace Tovrin::Core {

// The file holds one JSON object: {"shown": ["jump", "hint"]}, each name once. Names this version
// does not know (a newer version's marks) are kept and written back; other members are ignored
// with one log line. Main thread only.
class CoachMarksFile {
public:
    static constexpr const char* kFileName = "coachmarks.json";
    // A real file holds a few dozen bytes; a larger one is refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
    // More names than any version will have marks.
    static constexpr std::size_t kMaxNames = 256;
    static constexpr std::size_t kMaxNameLength = 64;

    // The data folder joined to kFileName.
    static std::filesystem::path FilePath();

    // The names a file's text holds, in file order. Throws std::runtime_error saying what is
    // wrong and in which field ("shown[2]: ..."). Members other than "shown" are named in
    // pIgnoredFields when given.
    static std::vector<std::string> Parse(std::string_view text, std::vector<std::string>* pIgnoredFields = nullptr);
    static std::string Text(const std::vector<std::string>& names);

    // Reads the file at path (remembered for the writes). No file: nothing shown yet. A file
    // that cannot be read, is too large or fails Parse is moved aside to "<file>.broken-N"
    // (never replaced) and the log says once what was wrong, where and where it went; then
    // nothing counts as shown.
    void Load(const std::filesystem::path& path);

    bool IsShown(std::string_view name) const;
    const std::vector<std::string>& Names() const { return mNames; }
    // Adds the name and writes the file; a name already there writes nothing.
    void Remember(const std::string& name);
    // Every mark counts as not shown again ("Show tips again"); the file is written.
    void ForgetAll();

    // Off for a board opened on its own: what happens on it is never written.
    bool WritesEnabled = true;
    // The writes started and not yet finished.
    bool IsIdle() const { return mWriter->IsIdle(); }

private:
    void Write();
    // The writer is shared with the write under way, which may outlive this object.
    static engine::Task<void> WriteAndReport(std::shared_ptr<SaveFileWriter> writer, std::filesystem::path path,
                                             std::string text);

    std::filesystem::path mPath;
    std::vector<std::string> mNames;
    std::shared_ptr<SaveFileWriter> mWriter = std::make_shared<SaveFileWriter>();
};

} // namespace Tovrin::Core
