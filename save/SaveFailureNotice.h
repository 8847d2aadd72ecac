// Tells the player once per run, on screen, that progress is not being saved and why.
// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <functional>

namespace Tovrin::Core {

// Main-thread only. The save system reports every failed save here; the game scene gives it the
// way to show a message. Only the first report of a run is shown: a player is told once, not at
// every win.
class SaveFailureNotice {
public:
    // Why saving failed, in the few words the player is shown.
    enum class Reason {
        FolderNotWritable, // the data folder cannot be written (no right to, read-only, not a folder)
        DiskFull,          // no space left (or over the quota)
        OtherGame,         // another running game holds the data folder
        FileNotWritable,   // any other failure to write the save file
        OtherTab,          // in the browser: another tab of the game saves the progress
        NoStorage,         // the platform keeps no files beyond this run (a browser without storage)
        StorageRefused,    // the platform's persistent storage refused the written file (full, closed)
    };
    using Show = std::function<void(Reason)>;

    // The string table (SystemTx) key of the message for a reason.
    static const char* MessageKey(Reason reason);
    // The reason of a failed write, from the system's error code it carries (or the storage's
    // refusal).
    static Reason ReasonOf(const std::exception_ptr& error);

    // An empty function leaves reports unshown until one is set.
    void SetShow(Show show) { mShow = std::move(show); }
    // Shows the reason if nothing was shown in this run yet; true when it was shown now.
    bool Report(Reason reason);
    bool WasShown() const { return mShown; }
    // A new run: nothing shown, no way to show.
    void Reset();

private:
    Show mShow;
    bool mShown = false;
};

} // namespace Tovrin::Core
