// ContentError: a fault in a content file, reported as
//   file: /object/path: Component.field: what is wrong
// Loading stops at the first one; the game never starts on half-loaded content.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string objectPath, std::string field, std::string what)
        : std::runtime_error(Format(file, objectPath, field, what)),
          file(std::move(file)),
          objectPath(std::move(objectPath)),
          field(std::move(field)),
          problem(std::move(what)) {}

    std::string file, objectPath, field, problem;

private:
    static std::string Format(const std::string& f, const std::string& p, const std::string& fld,
                              const std::string& w) {
        std::string s = f;
        if (!p.empty()) s += ": " + p;
        if (!fld.empty()) s += ": " + fld;
        return s + ": " + w;
    }
};

}  // namespace platform
