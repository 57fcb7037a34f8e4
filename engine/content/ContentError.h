// ContentError: a fault in a content file, reported as
//   file: /object/path: Component.field: what is wrong
// A build goes on past a fault wherever the rest of the file still makes sense, so one run names
// every fault of a file; what it throws at the end carries them all (`lines`, and what() with one
// line each). The game still never starts on half-loaded content.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string objectPath, std::string field, std::string what)
        : std::runtime_error(Format(file, objectPath, field, what)),
          file(std::move(file)),
          objectPath(std::move(objectPath)),
          field(std::move(field)),
          problem(std::move(what)),
          lines{std::runtime_error::what()} {}

    // Several faults of one build as one error: the first fault's parts, every line once.
    static ContentError Collected(const ContentError& first, const std::vector<std::string>& all) {
        std::vector<std::string> unique;
        for (const auto& l : all)
            if (std::find(unique.begin(), unique.end(), l) == unique.end()) unique.push_back(l);
        std::string text;
        for (const auto& l : unique) text += (text.empty() ? "" : "\n") + l;
        return ContentError(first, std::move(unique), text);
    }

    std::string file, objectPath, field, problem;
    std::vector<std::string> lines;  // every fault, one formatted line each

private:
    ContentError(const ContentError& first, std::vector<std::string> all, const std::string& text)
        : std::runtime_error(text),
          file(first.file),
          objectPath(first.objectPath),
          field(first.field),
          problem(first.problem),
          lines(std::move(all)) {}

    static std::string Format(const std::string& f, const std::string& p, const std::string& fld,
                              const std::string& w) {
        std::string s = f;
        if (!p.empty()) s += ": " + p;
        if (!fld.empty()) s += ": " + fld;
        return s + ": " + w;
    }
};

}  // namespace engine
