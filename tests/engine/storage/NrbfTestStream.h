// NrbfTestStream: assembles remoting-binary streams byte by byte for tests.
//
// Deliberately independent of NrbfWriter, so the shapes other writers produce (and damaged ones)
// can be written down without going through the code under test.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace nrbf_test {

class NrbfTestStream {
public:
    NrbfTestStream& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    NrbfTestStream& U8s(std::initializer_list<uint8_t> vs) {
        bytes.insert(bytes.end(), vs);
        return *this;
    }
    NrbfTestStream& I32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
        return *this;
    }
    NrbfTestStream& I64(int64_t v) {
        const auto u = static_cast<uint64_t>(v);
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
        return *this;
    }
    NrbfTestStream& F32(float v) { return I32(std::bit_cast<int32_t>(v)); }
    // Length-prefixed UTF-8.
    NrbfTestStream& Str(std::string_view s) {
        auto n = static_cast<uint32_t>(s.size());
        while (n >= 0x80) {
            bytes.push_back(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        bytes.push_back(static_cast<uint8_t>(n));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }

    NrbfTestStream& Header(int32_t rootId) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    NrbfTestStream& Library(int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
    // Record type, object id, class name, member count and names; type information follows.
    NrbfTestStream& ClassHead(uint8_t record, int32_t id, std::string_view name,
                              std::initializer_list<std::string_view> members) {
        U8(record).I32(id).Str(name).I32(static_cast<int32_t>(members.size()));
        for (std::string_view m : members) Str(m);
        return *this;
    }
    NrbfTestStream& String(int32_t id, std::string_view text) { return U8(6).I32(id).Str(text); }
    NrbfTestStream& Ref(int32_t id) { return U8(9).I32(id); }
    NrbfTestStream& Null() { return U8(10); }
    NrbfTestStream& Int32Array(int32_t id, std::initializer_list<int32_t> values) {
        U8(15).I32(id).I32(static_cast<int32_t>(values.size())).U8(8);
        for (int32_t v : values) I32(v);
        return *this;
    }
    NrbfTestStream& End() { return U8(11); }

    std::vector<uint8_t> bytes;
};

}  // namespace nrbf_test
