// JsonText: JSON that comes from outside the program (content, scripts, preferences, remote
// settings) and the files that hold it.
//
// What it must do: give every reader of outside JSON the same guarantees. Nesting is bounded:
// the library parses without recursion, but everything that walks a value afterwards (printing
// it, building objects from it) recurses, so a hostile file nested fifty thousand deep would
// overflow the stack there. Every failure the library can raise while parsing (a syntax error, a
// number beyond a double, too deep a value) comes back as one JsonTextError with line, column
// and reason, never as the library's own exception. A file is read only when it is a regular
// file of bounded size: a FIFO would block start-up, /dev/zero would grow memory for ever.
//
// How it works: the library's DOM builder, with depth counted on the way in and its error
// handler replaced by one that keeps the position.
#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Deep enough for any hand-written file (a scene's deepest node is a few dozen levels down).
inline constexpr size_t kMaxJsonDepth = 256;
inline constexpr size_t kMaxJsonFileBytes = size_t{64} << 20;

class JsonTextError : public std::runtime_error {
public:
    explicit JsonTextError(const std::string& what) : std::runtime_error(what) {}
};

// 1-based line and column of the character at byte offset `position` (0-based).
void JsonLineColumn(std::string_view text, size_t position, size_t& line, size_t& column);

// Outside text as printed in a message: control characters escaped (\n, \u001b; a value
// cannot start a log line of its own), bytes that are not UTF-8 shown as U+FFFD, and at most
// `maxBytes` bytes of that, cut at a character with "...". Every value from outside that a
// message quotes goes through this or ShortDump: a remote table of a million entries or a
// megabyte-long preference key would otherwise land whole in makirun.log at every start.
inline constexpr size_t kShortTextBytes = 60;
// Object paths are long by nature ("/Canvas/MainMenu/UpgradePanel/..."): they keep more.
inline constexpr size_t kShortPathBytes = 200;
std::string ShortText(std::string_view text, size_t maxBytes = kShortTextBytes);

// The longest head of `text` of at most `maxBytes` bytes that ends on a character boundary.
size_t Utf8Head(std::string_view text, size_t maxBytes);

namespace json_text_detail {

[[noreturn]] void ThrowAt(std::string_view text, size_t position, std::string_view reason);
[[noreturn]] void ThrowTooDeep(std::string_view text, size_t position);

template <class J>
class BoundedDomSax : public nlohmann::detail::json_sax_dom_parser<J> {
    using Base = nlohmann::detail::json_sax_dom_parser<J>;

public:
    BoundedDomSax(J& root, std::string_view text) : Base(root, true), text_(text) {}

    bool start_object(std::size_t n) {
        if (++depth_ > kMaxJsonDepth) ThrowTooDeep(text_, Position());
        return Base::start_object(n);
    }
    bool end_object() {
        --depth_;
        return Base::end_object();
    }
    bool start_array(std::size_t n) {
        if (++depth_ > kMaxJsonDepth) ThrowTooDeep(text_, Position());
        return Base::start_array(n);
    }
    bool end_array() {
        --depth_;
        return Base::end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
        std::string reason = e.what();
        // The library's text opens with its own error id ("[json.exception.parse_error.101] parse
        // error at line 1, column 3: "); the position is ours to give.
        if (auto p = reason.find("syntax error"); p != std::string::npos) {
            reason = reason.substr(p);
            // The text last read is the file's, and may be a megabyte long.
            if (auto t = reason.find(token); !token.empty() && t != std::string::npos)
                reason.replace(t, token.size(), ShortText(token));
        } else if (e.id == 406) {
            reason = "the number " + ShortText(token) + " is beyond the range of a double";
            // Point at the number's first character, not past its end.
            if (position >= token.size()) position -= token.size() - 1;
        } else if (auto q = reason.find("] "); q != std::string::npos) {
            reason = reason.substr(q + 2);
        }
        ThrowAt(text_, position, reason);
    }

private:
    // The SAX interface reports no position for a bracket; the depth fault names the first
    // bracket past the limit, found by a scan of the text.
    size_t Position() const;

    std::string_view text_;
    size_t depth_ = 0;
};

template <class J>
size_t BoundedDomSax<J>::Position() const {
    size_t depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text_.size(); ++i) {
        const char c = text_[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i + 1;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text_.size();
}

}  // namespace json_text_detail

// Parses a whole text; throws JsonTextError ("line 3, column 7: syntax error while parsing
// value - ..." or "line 1, column 2: nesting deeper than 256 levels").
template <class J = nlohmann::ordered_json>
J ParseJsonText(std::string_view text, bool allowComments = false) {
    J root;
    json_text_detail::BoundedDomSax<J> sax(root, text);
    J::sax_parse(text, &sax, nlohmann::json::input_format_t::json, true, allowComments);
    return root;
}

// A value as printed in a message: its JSON text, at most `maxChars` bytes, cut with "...".
template <class J>
std::string ShortDump(const J& value, size_t maxChars = kShortTextBytes) {
    std::string s = value.dump(-1, ' ', false, J::error_handler_t::replace);
    if (s.size() > maxChars) s = s.substr(0, Utf8Head(s, maxChars)) + "...";
    return s;
}

enum class FileRead { Ok, Missing, Failed };

// Reads a whole regular file of at most `maxBytes`. Missing only when nothing is at the path;
// anything else that stops the read (a directory, a FIFO or device, no permission, too large)
// is Failed with the reason in plain words ("is a directory", "Permission denied").
FileRead ReadRegularFile(const std::filesystem::path& path, std::string& out, std::string& reason,
                         size_t maxBytes = kMaxJsonFileBytes);

}  // namespace engine
