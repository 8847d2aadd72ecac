// Keeps the player's progress and settings: the save document in memory and its JSON file.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/DataFolderLock.h"
#include "engine/Task.h"
#include "save/GameSaveData.h"
#include "save/SaveFailureNotice.h"
#include "save/SaveFileWriter.h"

namespace Tovrin::Core {

// Main-thread only: only the file's bytes are read and written in the background, and every
// continuation comes back to the main thread.
class GameSaveSystem : public Singleton<GameSaveSystem> {
    friend class Singleton<GameSaveSystem>;

public:
    // A save file larger than this is not read: a real one holds a few kilobytes, and reading
    // a huge one whole would stall the start and take memory in proportion.
    static constexpr std::uintmax_t kMaxSaveFileBytes = std::uintmax_t{1} << 20;

    // Takes the data folder's lock for the rest of the run, then reads the save file, or makes
    // a new document when there is none. A file that cannot be read or holds no valid document,
    // one larger than kMaxSaveFileBytes, and a folder, pipe, device or dangling link in its
    // place are moved aside (never deleted or overwritten), the platform log says why and where
    // it went, and the game starts from a new document. A valid file whose current user and slot
    // have no usable progress (no level list, a negative first level or chapter) is moved aside
    // the same way; its settings and hints are kept and its progress is a new game's. A file
    // holding members this version does not know is kept as "<file>.newer-N" before the first
    // save replaces it. When another running game (in the browser: another tab) holds the lock,
    // or the platform keeps no files beyond this run, the log and the failure notice say so and
    // this game plays on without saving. A tab that waited gets the lock when the other one
    // closes and then takes over (TakeOverDataFolder).
    engine::Task<void> Load();
    // Serialises the document before returning, then writes it in the background; completes
    // when the file holds this document or a newer one. Every save, whoever starts it, ends
    // here: a failed one is logged with the file and the reason, reported to FailureNotice()
    // (shown once per run), and faults the task with an engine::ReportedError; the document in
    // memory stays as it was, so the next save tries again with everything. A save skipped
    // because another game holds the data folder fails the same way.
    engine::Task<void> Save();
    // A new document with level 0 of chapter 0 unlocked for the current user and slot.
    // Writes nothing.
    void CreateNewGameData();
    // When the game that held the data folder has let go: takes the lock, reads the save file
    // again and saves from then on. The other game's settings and progress replace this
    // document's, except where this game got further meanwhile: progress only grows, so the
    // furthest chapter, each chapter's furthest level and each level's most hint steps of both
    // are kept (a level being played here stays open). Saves started before the file was read
    // again still fail, so a stale document never replaces newer progress. Fails with the reason
    // when the folder is still held.
    engine::Task<void> TakeOverDataFolder();
    // The file steps behind Load and Save.
    engine::Task<void> ReadArchivesFromDisk();
    engine::Task<void> WriteToDisk();

    // Makes the user current, adding a user of that name when there is none. Needs a document.
    void SetUserName(const std::string& rUserName);
    // Makes the slot number current; does not create the slot.
    void SetUserSlotId(std::int32_t nSlotId);
    // Deletes the save file if there is one; the document in memory stays as it is.
    void DeleteArchive();

    // The current user's and the current slot's records. std::logic_error before a document
    // exists, std::out_of_range when the user or the slot is missing.
    Tovrin::Core::UserData& UserData();
    Tovrin::Core::UserSlotData& UserSlotData();

    // Another running game holds the data folder: nothing of this run may be written there.
    bool IsLockedOut() const { return !mLockedOut.empty(); }

    // Where failed saves are told to the player; the game scene sets how they are shown.
    SaveFailureNotice& FailureNotice() { return mFailureNotice; }

    // The document; empty until Load (or CreateNewGameData) has finished.
    const std::shared_ptr<GameSaveData>& Document() const { return mGameSaveData; }

    // Back to the state of a fresh start (no document, default user and slot, data folder not
    // locked), for tests that share the process-wide instance. Writes already under way still
    // finish.
    void ResetForTests();

private:
    GameSaveSystem();

    // The persistent data folder joined to mGameName + mGameVersion + ".json".
    std::filesystem::path mSaveFilePath() const;
    // Takes the folder's lock unless it is held already; when another game holds it, saves stop.
    void LockDataFolder(const std::filesystem::path& folder);
    // Moves an unusable save file aside; on failure, stops saves from replacing it. The log
    // line says what the game does instead (outcome).
    engine::Task<void> KeepAside(std::filesystem::path path, std::string problem, std::string outcome);
    // Why the current user's and slot's progress cannot be played ("" when it can: level 0 of
    // chapter 0 is open), and making it a new game's.
    std::string UnusableProgress() const;
    void StartProgressAnew();
    // Keeps a copy of a newer version's save file beside it, once, before it is first replaced.
    engine::Task<void> KeepNewerFileAside();
    // Failed saves: the log line and the notice.
    void ReportFailedSave(const std::exception_ptr& error);

    std::string mUserName = "Default_UserName";
    std::int32_t mUserSlot = 0;
    std::string mGameName = "Quorbel";
    std::string mGameVersion = "V0-0";
    std::shared_ptr<GameSaveData> mGameSaveData;

    SaveFileWriter mWriter;
    engine::DataFolderLock mFolderLock;
    // Set when another running game holds the data folder (saving would fight over the file) or
    // when the platform keeps no files; mLockedOutReason is what the player is told then.
    std::string mLockedOut;
    SaveFailureNotice::Reason mLockedOutReason = SaveFailureNotice::Reason::OtherGame;
    // Set when an unusable file could not be moved aside: saving would destroy it.
    std::string mSaveRefusal;
    // The file read holds members of a newer version, listed here: it is kept aside before the
    // first save replaces it (mKeepingNewer, shared by the saves waiting for it).
    std::filesystem::path mNewerFile;
    std::vector<std::string> mNewerMembers;
    engine::Task<void> mKeepingNewer;
    SaveFailureNotice mFailureNotice;
};

} // namespace Tovrin::Core
