/*
 * Holds an advisory flock on the folder's lock file for as long as the descriptor in g_lockFd
 * stays open. Acquire drops any earlier lock, then opens, locks and signs the file. WritesAllowed
 * turns false only after Acquire met a lock held elsewhere, and Release clears that again.
 */
#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "engine/time/Engine.h"

namespace engine {

namespace {
int g_lockFd = -1;
std::filesystem::path g_lockedDir;
bool g_heldElsewhere = false;

std::string ReadHolder(int fd) {
    char buf[32] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    std::string text(buf, n > 0 ? static_cast<size_t>(n) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text.empty() ? "unknown" : text;
}

[[maybe_unused]] const bool g_lockResetHooked =
    (Engine::AddResetHook(&DataFolderLock::Release), true);
}  // namespace

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& dir,
                                               std::string* holder) {
    // Without this, a repeated call would release the lock for a moment, and another copy could
    // take it.
    if (g_lockFd >= 0 && g_lockedDir == dir) return Result::Owned;
    Release();
    const std::filesystem::path file = dir / "makirun.lock";
    // There is no O_TRUNC here: a later copy opens the file before it knows whether it can lock
    // it, and truncating would erase the number that ReadHolder is about to read.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (holder)
            *holder = fmt::format("cannot open {}: {}", file.string(), std::strerror(errno));
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            if (holder) *holder = ReadHolder(fd);
            ::close(fd);
            g_heldElsewhere = true;
            return Result::HeldElsewhere;
        }
        if (holder) *holder = fmt::format("cannot lock {}: {}", file.string(), std::strerror(err));
        ::close(fd);
        return Result::Unavailable;
    }
    // The number is a courtesy for the next copy's message; failing to write it changes nothing.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first so a shorter number leaves no old digits: "99\n" written over "12345\n" would
    // give "99\n45\n".
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    g_lockFd = fd;
    g_lockedDir = dir;
    return Result::Owned;
}

bool DataFolderLock::WritesAllowed() {
    return !g_heldElsewhere;
}

void DataFolderLock::Release() {
    if (g_lockFd >= 0) ::close(g_lockFd);
    g_lockFd = -1;
    g_lockedDir.clear();
    g_heldElsewhere = false;
}

}  // namespace engine
