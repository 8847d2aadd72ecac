// Loading, creating and saving the save document.
// SPDX-License-Identifier: MIT
#include "save/GameSaveSystem.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <system_error>

#include "core/IAsyncHelper.h"
#include "engine/Background.h"
#include "engine/DataFolder.h"
#include "engine/ErrorText.h"
#include "engine/Files.h"
#include "engine/PersistentStorage.h"
#include "engine/PlatformLog.h"
#include "engine/ReportedError.h"
#include "save/GameSaveJson.h"

namespace Tovrin::Core {
namespace {

// At most this many unknown members are named in the log line.
constexpr std::size_t kNamedMembers = 5;

std::string MemberList(const std::vector<std::string>& members) {
    std::string list;
    for (std::size_t i = 0; i < members.size() && i < kNamedMembers; ++i) list += (i ? ", " : "") + members[i];
    if (members.size() > kNamedMembers) list += " and " + std::to_string(members.size() - kNamedMembers) + " more";
    return list;
}

// What stands at the save file's path. Looked at without opening it: opening a named pipe
// for reading would wait for a writer, and a huge file is refused by its size alone.
struct SaveFileLook {
    bool present = false;
    std::string problem; // empty when it is a regular file (or a link to one) that may be read
};

SaveFileLook LookAt(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return {true, std::string("it cannot be looked at: ") + std::strerror(errno)};
    }
    std::string what = "it is";
    if (S_ISLNK(st.st_mode)) {
        // A link to a save file elsewhere is followed; a link to anything else is not.
        if (::stat(path.c_str(), &st) != 0) {
            if (errno == ENOENT) return {true, "it is a symbolic link to nothing"};
            return {true, std::string("it is a symbolic link that cannot be followed: ") + std::strerror(errno)};
        }
        what = "it is a symbolic link to";
    }
    if (S_ISDIR(st.st_mode)) return {true, what + " a folder, not a file"};
    if (S_ISFIFO(st.st_mode)) return {true, what + " a named pipe, not a file"};
    if (S_ISSOCK(st.st_mode)) return {true, what + " a socket, not a file"};
    if (!S_ISREG(st.st_mode)) return {true, what + " a device, not a file"};
    if (static_cast<std::uintmax_t>(st.st_size) > GameSaveSystem::kMaxSaveFileBytes)
        return {true, "it holds " + std::to_string(st.st_size) + " bytes, more than the " +
                          std::to_string(GameSaveSystem::kMaxSaveFileBytes) + " bytes a save file may have"};
    return {true, ""};
}

// Progress only grows: of two records of one slot, the stored one keeps the furthest chapter,
// each chapter's furthest level and each level's most hint steps of both.
void KeepFurtherProgress(UserSlotData& stored, const UserSlotData& here) {
    PlayerGlobalData& progress = stored.PlayerGlobalData;
    progress.UnlockChapterIndex = std::max(progress.UnlockChapterIndex, here.PlayerGlobalData.UnlockChapterIndex);
    std::vector<std::int32_t>& levels = progress.UnlockLevelList();
    const std::vector<std::int32_t>& further = here.PlayerGlobalData.UnlockLevelList();
    for (std::size_t c = 0; c < further.size(); ++c) {
        if (c < levels.size())
            levels[c] = std::max(levels[c], further[c]);
        else
            levels.push_back(further[c]);
    }
    for (const auto& [chapter, tips] : here.TipData.ChatperTipDataDict) {
        if (!tips) continue;
        std::shared_ptr<ChapterTipData>& mine = stored.TipData.ChatperTipDataDict[chapter];
        if (!mine) mine = std::make_shared<ChapterTipData>();
        for (const auto& [level, steps] : tips->LevelTipDataDict) {
            auto [it, added] = mine->LevelTipDataDict.emplace(level, steps);
            if (!added) it->second = std::max(it->second, steps);
        }
    }
}

// The stored document takes in the progress of every user and slot this game got further with.
void KeepFurtherProgress(GameSaveData& stored, const GameSaveData& here) {
    for (const auto& [name, user] : here.UserDataDict) {
        if (!user) continue;
        std::shared_ptr<UserData>& mine = stored.UserDataDict[name];
        if (!mine) {
            mine = std::make_shared<UserData>(*user);
            continue;
        }
        for (const auto& [id, slot] : user->UserSlotDataDict) {
            if (!slot) continue;
            std::shared_ptr<UserSlotData>& mySlot = mine->UserSlotDataDict[id];
            if (!mySlot)
                mySlot = std::make_shared<UserSlotData>(*slot);
            else
                KeepFurtherProgress(*mySlot, *slot);
        }
    }
}

} // namespace

GameSaveSystem::GameSaveSystem() = default;

void GameSaveSystem::ReportFailedSave(const std::exception_ptr& error) {
    if (!mLockedOut.empty()) {
        // Said in the log at the start; the notice was shown then.
        mFailureNotice.Report(mLockedOutReason);
        return;
    }
    engine::PlatformLog::Error("Progress and settings were not saved (" + engine::ErrorText(error) +
                               "); the next save tries again with everything");
    mFailureNotice.Report(SaveFailureNotice::ReasonOf(error));
}

std::filesystem::path GameSaveSystem::mSaveFilePath() const {
    // operator/ joins with the platform's separator.
    return engine::DataFolder::Path() / (mGameName + mGameVersion + ".json");
}

engine::Task<void> GameSaveSystem::Load() {
    engine::Task<void> read = ReadArchivesFromDisk();
    co_await read;
}

engine::Task<void> GameSaveSystem::Save() {
    engine::Task<void> write = WriteToDisk();
    co_await write.WhenDone();
    if (!write.IsFaulted()) co_return;
    ReportFailedSave(write.Error());
    throw engine::ReportedError(engine::ErrorText(write.Error()));
}

void GameSaveSystem::CreateNewGameData() {
    auto fresh = std::make_shared<GameSaveData>();
    std::swap(mGameSaveData, fresh);
    try {
        UserSlotData().PlayerGlobalData.UnlockLevelList().push_back(0);
    } catch (...) {
        // A current user or slot the new document lacks: keep the old document.
        std::swap(mGameSaveData, fresh);
        throw;
    }
}

engine::Task<void> GameSaveSystem::ReadArchivesFromDisk() {
    const std::filesystem::path path = mSaveFilePath();
    LockDataFolder(path.parent_path());
    // A write cut off by a crash leaves its temporary file. A game without the lock leaves the
    // folder to the one that has it.
    if (mLockedOut.empty()) engine::Files::RemoveStaleTemporaries(path);
    const SaveFileLook look = LookAt(path);
    if (!look.present) {
        CreateNewGameData();
        co_return;
    }
    std::string problem = look.problem;
    if (problem.empty()) {
        std::shared_ptr<GameSaveData> loaded;
        std::vector<std::string> unknown;
        std::exception_ptr failure;
        try {
            engine::Task<std::string> read = engine::Files::ReadAllTextAsync(path);
            std::string text = co_await read;
            loaded = GameSaveJson::Read(text, &unknown);
        } catch (...) {
            failure = std::current_exception();
        }
        if (loaded) {
            mGameSaveData = std::move(loaded);
            std::string unusable = UnusableProgress();
            if (unusable.empty()) {
                if (!unknown.empty()) {
                    mNewerFile = path;
                    mNewerMembers = std::move(unknown);
                }
                co_return;
            }
            // The first level must always be playable: the progress starts anew, the rest stays.
            engine::Task<void> keepAside = KeepAside(
                path, std::move(unusable), "its progress starts as a new game's, its settings and hints are kept");
            co_await keepAside;
            StartProgressAnew();
            co_return;
        }
        problem = engine::ErrorText(failure);
    }
    // Not awaited inside the handler: a coroutine cannot suspend in a catch block.
    engine::Task<void> keepAside = KeepAside(path, std::move(problem), "the game starts from new save data");
    co_await keepAside;
    CreateNewGameData();
}

std::string GameSaveSystem::UnusableProgress() const {
    const std::string user = "user \"" + mUserName + "\"";
    const auto found = mGameSaveData->UserDataDict.find(mUserName);
    if (found == mGameSaveData->UserDataDict.end() || !found->second) return "it holds no progress of " + user;
    const auto& slots = found->second->UserSlotDataDict;
    const auto slot = slots.find(mUserSlot);
    const std::string where = user + ", slot " + std::to_string(mUserSlot);
    if (slot == slots.end() || !slot->second) return "it holds no progress of " + where;
    const PlayerGlobalData& progress = slot->second->PlayerGlobalData;
    if (progress.UnlockLevelList().empty())
        return "it holds no usable progress: the unlocked level list of " + where + " is empty";
    if (progress.UnlockLevelList()[0] < 0)
        return "it holds no usable progress: the first chapter's unlocked level of " + where + " is " +
               std::to_string(progress.UnlockLevelList()[0]);
    if (progress.UnlockChapterIndex < 0)
        return "it holds no usable progress: the unlocked chapter of " + where + " is " +
               std::to_string(progress.UnlockChapterIndex);
    return "";
}

void GameSaveSystem::StartProgressAnew() {
    std::shared_ptr<Tovrin::Core::UserData>& user = mGameSaveData->UserDataDict[mUserName];
    if (!user) {
        user = std::make_shared<Tovrin::Core::UserData>();
        user->UserName = mUserName;
    }
    std::shared_ptr<Tovrin::Core::UserSlotData>& slot = user->UserSlotDataDict[mUserSlot];
    if (!slot) {
        slot = std::make_shared<Tovrin::Core::UserSlotData>();
        slot->SlotID = mUserSlot;
    }
    PlayerGlobalData& progress = slot->PlayerGlobalData;
    progress.UnlockChapterIndex = 0;
    progress.UnlockLevelList().assign(1, 0);
}

void GameSaveSystem::LockDataFolder(const std::filesystem::path& folder) {
    if (mFolderLock.Holds(folder)) return;
    mLockedOut.clear();
    if (const std::string lack = engine::PersistentStorage::Problem(); !lack.empty()) {
        // Nothing written would outlast the run: the game says so once and writes nothing.
        mLockedOut = "not saving: " + lack;
        mLockedOutReason = SaveFailureNotice::Reason::NoStorage;
        engine::PlatformLog::Warning("Progress and settings will not be kept (" + lack +
                                     "); the game plays on without saving");
        mFailureNotice.Report(mLockedOutReason);
        return;
    }
    switch (mFolderLock.Acquire(folder)) {
    case engine::DataFolderLock::Outcome::Held:
        break;
    case engine::DataFolderLock::Outcome::HeldByOther:
        mLockedOut = "not saving: another running game uses the data folder " + folder.string();
        mLockedOutReason = SaveFailureNotice::Reason::OtherGame;
        engine::PlatformLog::Warning("Another running game uses the data folder " + folder.string() +
                                     "; this one plays on without saving progress or settings");
        mFailureNotice.Report(mLockedOutReason);
        break;
    case engine::DataFolderLock::Outcome::HeldByOtherTab:
        mLockedOut = "not saving: another tab of the game saves the progress";
        mLockedOutReason = SaveFailureNotice::Reason::OtherTab;
        engine::PlatformLog::Warning(
            "Another tab of the game saves the progress; this one plays on without "
            "saving, and takes over when that tab closes");
        mFailureNotice.Report(mLockedOutReason);
        mFolderLock.WhenHeldLater([this] { IAsyncHelper::Wrapper(TakeOverDataFolder()); });
        break;
    case engine::DataFolderLock::Outcome::Unavailable:
        engine::PlatformLog::Warning("The data folder " + folder.string() + " cannot be locked (" +
                                     mFolderLock.Problem() +
                                     "); saving without the lock, so two games running at once could "
                                     "overwrite each other's progress");
        break;
    }
}

engine::Task<void> GameSaveSystem::TakeOverDataFolder() {
    const std::filesystem::path path = mSaveFilePath();
    const std::filesystem::path folder = path.parent_path();
    if (!mFolderLock.Holds(folder) && mFolderLock.Acquire(folder) != engine::DataFolderLock::Outcome::Held)
        throw std::runtime_error("cannot take over the data folder " + folder.string() + ": it is still in use");
    // mLockedOut stays until the file is read again: a save before that would write the stale
    // document over the other game's progress.
    const std::shared_ptr<GameSaveData> here = mGameSaveData;
    engine::Task<void> read = ReadArchivesFromDisk();
    co_await read.WhenDone();
    if (read.IsFaulted()) std::rethrow_exception(read.Error());
    // A level this game has open stays open: it may be playing it now.
    if (here && here != mGameSaveData) KeepFurtherProgress(*mGameSaveData, *here);
    mGameSaveData->AddNewUser(mUserName);
    mLockedOut.clear();
    engine::PlatformLog::Info("The data folder " + folder.string() +
                              " is this game's now: progress was read again from it and is saved from now on");
}

engine::Task<void> GameSaveSystem::KeepAside(std::filesystem::path path, std::string problem, std::string outcome) {
    std::filesystem::path aside;
    std::exception_ptr failure;
    // Tasks are awaited from locals: g++ 12 can destroy a temporary of a co_await
    // expression twice when it holds a non-trivial object.
    engine::Task<std::filesystem::path> move =
        engine::RunInBackground([path] { return engine::Files::KeepAside(path, ".broken-", true); });
    try {
        aside = co_await move;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        engine::PlatformLog::Warning("Save file " + path.string() + " could not be used (" + problem +
                                     "); it was kept as " + aside.string() + " and " + outcome);
        co_return;
    }
    mSaveRefusal = "not saving over " + path.string() +
                   ": it could not be used and could not be moved aside, and would be lost";
    engine::PlatformLog::Error("Save file " + path.string() + " could not be used (" + problem + ") nor moved aside (" +
                               engine::ErrorText(failure) + "); " + outcome + ", and the game will not save over it");
}

engine::Task<void> GameSaveSystem::KeepNewerFileAside() {
    const std::filesystem::path path = mNewerFile;
    engine::Task<std::filesystem::path> copy =
        engine::RunInBackground([path] { return engine::Files::KeepAside(path, ".newer-", false); });
    co_await copy.WhenDone();
    if (copy.IsFaulted())
        throw std::runtime_error("not saving over " + path.string() + ": it holds what a newer version saved (" +
                                 MemberList(mNewerMembers) + ") and could not be kept aside (" +
                                 engine::ErrorText(copy.Error()) + ")");
    engine::PlatformLog::Warning("Save file " + path.string() + " holds what a newer version of the game saved (" +
                                 MemberList(mNewerMembers) + "), which this version cannot keep; it was kept as " +
                                 copy.Result().string() + " before being saved over");
    mNewerFile.clear();
    mNewerMembers.clear();
}

engine::Task<void> GameSaveSystem::WriteToDisk() {
    // Everything up to the first suspension runs before Save returns to its caller, so the
    // text is the document of this moment; later changes do not reach this write.
    if (!mGameSaveData) throw std::logic_error("cannot save: the save data has not been loaded");
    if (!mLockedOut.empty()) throw std::runtime_error(mLockedOut);
    if (!mSaveRefusal.empty()) throw std::runtime_error(mSaveRefusal);
    std::string text = GameSaveJson::Write(*mGameSaveData);
    if (!mNewerFile.empty()) {
        // Saves that come while the copy is being made wait for the same copy.
        if (!mKeepingNewer.IsValid()) mKeepingNewer = KeepNewerFileAside();
        engine::Task<void> keeping = mKeepingNewer;
        co_await keeping.WhenDone();
        if (keeping.IsFaulted()) {
            if (mKeepingNewer.StatePtr() == keeping.StatePtr()) mKeepingNewer = {}; // the next save tries again
            std::rethrow_exception(keeping.Error());
        }
    }
    engine::Task<void> write = mWriter.Write(mSaveFilePath(), std::move(text));
    co_await write;
}

void GameSaveSystem::SetUserName(const std::string& rUserName) {
    if (!mGameSaveData) throw std::logic_error("cannot select user \"" + rUserName + "\": the save data has not been loaded");
    mGameSaveData->AddNewUser(rUserName);
    mUserName = rUserName;
}

void GameSaveSystem::SetUserSlotId(std::int32_t nSlotId) { mUserSlot = nSlotId; }

void GameSaveSystem::DeleteArchive() {
    const std::filesystem::path path = mSaveFilePath();
    if (engine::Files::Exists(path)) engine::Files::Delete(path);
}

UserData& GameSaveSystem::UserData() {
    if (!mGameSaveData) throw std::logic_error("the save data has not been loaded");
    auto it = mGameSaveData->UserDataDict.find(mUserName);
    if (it == mGameSaveData->UserDataDict.end() || !it->second)
        throw std::out_of_range("the save data has no user \"" + mUserName + "\"");
    return *it->second;
}

UserSlotData& GameSaveSystem::UserSlotData() {
    auto& slots = UserData().UserSlotDataDict;
    auto it = slots.find(mUserSlot);
    if (it == slots.end() || !it->second)
        throw std::out_of_range("user \"" + mUserName + "\" has no save slot " + std::to_string(mUserSlot));
    return *it->second;
}

void GameSaveSystem::ResetForTests() {
    mUserName = "Default_UserName";
    mUserSlot = 0;
    mGameSaveData.reset();
    mFolderLock.Release();
    mLockedOut.clear();
    mLockedOutReason = SaveFailureNotice::Reason::OtherGame;
    mSaveRefusal.clear();
    mNewerFile.clear();
    mNewerMembers.clear();
    mKeepingNewer = {};
    mFailureNotice.Reset();
}

} // namespace Tovrin::Core
