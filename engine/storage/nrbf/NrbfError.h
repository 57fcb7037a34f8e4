// NrbfError: the one failure a remoting-binary stream can produce.
//
// Everything that reads or interprets a stream (the reader, and the record codecs built on it)
// reports damage with this type, so a caller needs exactly one catch to turn a bad file into
// "start fresh". The message names where the fault is (the byte offset of the record or field
// being read) and what was expected there, so a damaged save can be diagnosed from the log alone.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine::nrbf {

class NrbfError : public std::runtime_error {
public:
    // `expected` says what should have been at `offset`; `found` says what was there instead.
    NrbfError(size_t offset, std::string expected, std::string found);

    size_t Offset() const { return offset_; }
    const std::string& Expected() const { return expected_; }
    const std::string& Found() const { return found_; }

private:
    size_t offset_;
    std::string expected_;
    std::string found_;
};

}  // namespace engine::nrbf
