#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/app/Debug.h"
#include "engine/storage/JsonText.h"

namespace engine {

namespace {
std::filesystem::path g_override;
}

void DataFolder::SetOverride(std::filesystem::path dir) {
    g_override = std::move(dir);
}

std::filesystem::path DataFolder::Path() {
    std::filesystem::path dir;
    if (!g_override.empty()) {
        dir = g_override;
    } else if (const char* env = std::getenv("MAKIRUN_DATA_DIR"); env && *env) {
        dir = env;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dir = std::filesystem::path(xdg) / "makirun";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = std::filesystem::path(home) / ".local" / "share" / "makirun";
    } else {
        dir = std::filesystem::current_path() / "makirun-data";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

bool WriteFileAtomic(const std::filesystem::path& path, const void* data, size_t size,
                     std::string* why) {
    const auto fail = [&](const std::filesystem::path& what, const char* verb) {
        const std::string reason = std::strerror(errno);
        if (why) *why = fmt::format("cannot {} {}: {}", verb, what.string(), reason);
        // A caller that asks for the reason reports it itself, once.
        if (!why)
            Debug::LogError(fmt::format("storage: cannot {} {}: {}", verb, what.string(), reason));
        return false;
    };
    const std::filesystem::path tmp = path.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(tmp, "write");
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(tmp, "write");
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // No fsync here: a killed process cannot tear the file (the rename is atomic and the page
    // cache outlives the process), and ext4 flushes a file renamed over another before the
    // rename itself commits. An fsync per save would cost milliseconds on the main thread, and
    // levels pay out (and save) many times a second.
    ::close(fd);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        fail(path, "replace");
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool WriteFileAtomic(const std::filesystem::path& path, const std::string& text) {
    return WriteFileAtomic(path, text.data(), text.size());
}

bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::string reason;
    return ReadRegularFile(path, out, reason) == FileRead::Ok;
}

bool RotateForAppend(const std::filesystem::path& path, std::uintmax_t bytes,
                     std::uintmax_t maxBytes, std::optional<std::uintmax_t> size) {
    std::error_code ec;
    if (!size) size = std::filesystem::file_size(path, ec);
    // An empty file takes even a line longer than the cap: there is nothing to move aside.
    if (ec || *size == 0 || *size + bytes <= maxBytes) return false;
    // rename() replaces the older generation in one step.
    std::filesystem::rename(path, path.string() + ".1", ec);
    return !ec;
}

}  // namespace engine
