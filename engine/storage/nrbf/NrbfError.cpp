// NrbfError: the message is composed once, at the throw, so logging what() costs nothing more.
#include "engine/storage/nrbf/NrbfError.h"

#include <fmt/format.h>

namespace engine::nrbf {

NrbfError::NrbfError(size_t offset, std::string expected, std::string found)
    : std::runtime_error(fmt::format("byte {}: expected {}, found {}", offset, expected, found)),
      offset_(offset),
      expected_(std::move(expected)),
      found_(std::move(found)) {}

}  // namespace engine::nrbf
