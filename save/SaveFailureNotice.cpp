// Deciding what a failed save tells the player, and telling it once.
// SPDX-License-Identifier: MIT
#include "save/SaveFailureNotice.h"

#include <cerrno>
#include <system_error>

#include "engine/PersistentStorageError.h"

namespace Tovrin::Core {

// Turns a failed save into one message for the player. ReasonOf sorts the stored exception into a
// Reason, Report passes it to the function set by SetShow at most once until Reset, and MessageKey
// gives the text key for it.
const char* SaveFailureNotice::MessageKey(Reason reason) {
    switch (reason) {
    case Reason::FolderNotWritable: return "savefailed_folder";
    case Reason::DiskFull: return "savefailed_diskfull";
    case Reason::OtherGame: return "savefailed_othergame";
    case Reason::OtherTab: return "savefailed_othertab";
    case Reason::NoStorage: return "savefailed_nostorage";
    case Reason::StorageRefused: return "savefailed_storage";
    case Reason::FileNotWritable: break;
    }
    return "savefailed_file";
}

SaveFailureNotice::Reason SaveFailureNotice::ReasonOf(const std::exception_ptr& error) {
    try {
        // Rethrowing is how the exception's type is reached; a null pointer throws nothing and
        // ends as FileNotWritable.
        if (error) std::rethrow_exception(error);
    } catch (const engine::PersistentStorageError&) {
        return Reason::StorageRefused;
    } catch (const std::system_error& e) {
        // Errno numbers mean something only in these two categories: io_errc::stream is 1, which
        // on Linux would pass for EPERM.
        if (e.code().category() != std::generic_category() && e.code().category() != std::system_category())
            return Reason::FileNotWritable;
        switch (e.code().value()) {
        case ENOSPC:
        case EDQUOT: return Reason::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
        case ENOTDIR: // the data folder's path leads through a file
        case ENOENT:  // the data folder could not be made
            return Reason::FolderNotWritable;
        default: break;
        }
    } catch (...) {}
    return Reason::FileNotWritable;
}

bool SaveFailureNotice::Report(Reason reason) {
    // With no function set the report is not marked as shown, so a later one still can be.
    if (mShown || !mShow) return false;
    // Set before the call, so a Report made from inside mShow returns false.
    mShown = true;
    mShow(reason);
    return true;
}

void SaveFailureNotice::Reset() {
    mShow = nullptr;
    mShown = false;
}

} // namespace Tovrin::Core
