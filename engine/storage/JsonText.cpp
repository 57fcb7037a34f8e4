/*
 * Turns parse failures and outside text into short, readable messages, and reads files under a
 * size cap. ThrowTooDeep goes through ThrowAt, which asks JsonLineColumn for the place and throws
 * a JsonTextError. ShortText and Utf8Head both cut on character boundaries, but only ShortText
 * checks and escapes the text. ReadRegularFile reports through its return value and `reason`.
 */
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

size_t Utf8Head(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    // text[n] is readable because n is below the size here. For the four bytes of "a€" and a limit
    // of 2, n goes from 2 to 1, the start of the euro sign, and the head is "a".
    size_t n = maxBytes;
    // Back off the continuation bytes of a character the cut would split.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return n;
}

namespace {

// Length of the well-formed UTF-8 character at the start of `s`, or 0.
size_t Utf8CharLength(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    size_t n = 0;
    unsigned lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (c < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms, so two-byte characters begin at 0xC2.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (s.size() < n || b(1) < lo || b(1) > hi) return 0;
    for (size_t i = 2; i < n; ++i)
        if ((b(i) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

std::string ShortText(std::string_view text, size_t maxBytes) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::string piece;
        size_t used = 1;
        if (c == '\n') {
            piece = "\\n";
        } else if (c == '\r') {
            piece = "\\r";
        } else if (c == '\t') {
            piece = "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            piece = fmt::format("\\u{:04x}", c);
        } else if (const size_t n = Utf8CharLength(text.substr(i)); n > 0) {
            piece = std::string(text.substr(i, n));
            used = n;
        } else {
            // One bad byte becomes one U+FFFD, and decoding resumes at the next byte.
            piece = "\xEF\xBF\xBD";
        }
        // A piece goes in whole or not at all, and the dots come on top of the limit: "ab\n" with
        // maxBytes 3 gives "ab...".
        if (out.size() + piece.size() > maxBytes) return out + "...";
        out += piece;
        i += used;
    }
    return out;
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
    // Asks the open descriptor, not the path, so the file checked is the file read even if the
    // path is replaced meanwhile.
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
            // The one byte over the cap tells a file of exactly maxBytes, whose next read returns
            // 0, from a longer one. A 10-byte file is read, the buffer grows to 4106, the next
            // read returns 0 and the text is trimmed to 10.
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
