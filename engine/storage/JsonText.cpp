#include "engine/storage/JsonText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace engine {

void JsonLineColumn(std::string_view text, size_t position, size_t& line, size_t& column) {
    line = 1;
    column = 1;
    for (size_t i = 0; i + 1 < position && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

namespace json_text_detail {

void ThrowAt(std::string_view text, size_t position, std::string_view reason) {
    size_t line, column;
    JsonLineColumn(text, position, line, column);
    throw JsonTextError(fmt::format("line {}, column {}: {}", line, column, reason));
}

void ThrowTooDeep(std::string_view text, size_t position) {
    ThrowAt(text, position, fmt::format("nesting deeper than {} levels", kMaxJsonDepth));
}

}  // namespace json_text_detail

FileRead ReadRegularFile(const std::filesystem::path& path, std::string& out, std::string& reason,
                         size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return FileRead::Missing;
        reason = std::strerror(errno);
        return FileRead::Failed;
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        reason = std::strerror(errno);
        return FileRead::Failed;
    }
    if (S_ISDIR(st.st_mode)) {
        reason = "is a directory";
        return FileRead::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = "is not a regular file";
        return FileRead::Failed;
    }
    const auto tooLarge = [&] {
        reason = fmt::format("is larger than {} MB", maxBytes >> 20);
        return FileRead::Failed;
    };
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge();
    std::string text;
    text.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    for (;;) {
        if (got == text.size()) {
            // The file may have grown since fstat; read on, up to the cap.
            if (text.size() > maxBytes) return tooLarge();
            text.resize(std::min(maxBytes + 1, text.size() + 4096));
            if (got == text.size()) return tooLarge();
        }
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = std::strerror(errno);
            return FileRead::Failed;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > maxBytes) return tooLarge();
    text.resize(got);
    out = std::move(text);
    return FileRead::Ok;
}

}  // namespace engine
