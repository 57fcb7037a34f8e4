// DataFolderLock: one running copy of the game owns its data folder.
//
// Two copies on one folder would each write back their own idea of the progress and the
// preferences, and whichever closed last would win (one turns the sound off, the other writes
// it back on). The first copy holds an advisory lock (flock) on "makirun.lock" in the folder for
// as long as it runs; a later copy finds it held, says so once, and writes neither the save nor
// the preferences, so the first copy's progress stands. The kernel drops the lock when its
// process ends in any way, so a lock left by a crash is simply taken over by the next start; the
// process number written into the file is only there to name the holder in the message.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class Result {
        Owned,          // this process holds the folder (or already did)
        HeldElsewhere,  // another running process holds it: this one must not write
        Unavailable,    // no lock file can be made (a read-only folder): writes fail on their own
    };
    // Takes the lock on `dir`. `holder`, when given, receives the holder's process number on
    // HeldElsewhere, or the reason on Unavailable.
    static Result Acquire(const std::filesystem::path& dir, std::string* holder = nullptr);
    // False once Acquire found the folder held by another copy.
    static bool WritesAllowed();
    // Lets go of the lock (a reset hook: a fresh start holds nothing).
    static void Release();
};

}  // namespace engine
