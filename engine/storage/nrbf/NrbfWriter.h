// NrbfWriter: emits [MS-NRBF] records, one call per record or member value.
//
// What it must do: produce streams that BinaryFormatter and NrbfReader both read, byte for byte
// the same for the same calls, so a saved file only changes when its data does.
//
// What it assumes: the caller lays out the graph the way BinaryFormatter would (header, library,
// class record, its member values in member order, then the objects those members reference, then
// the message end) and hands out the object ids. The writer checks nothing about ids or order;
// it is the encoding, not the policy.
//
// How it works: appends little-endian fields to one growing byte buffer. Strings are UTF-8 with
// the 7-bit variable-length prefix.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/storage/nrbf/NrbfValue.h"

namespace engine::nrbf {

class NrbfWriter {
public:
    // A member declaration of a ClassWithMembersAndTypes record.
    struct MemberDecl {
        std::string_view name;
        BinaryType type = BinaryType::Primitive;
        PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
        std::string_view className = {};                // SystemClass and Class
        int32_t libraryId = 0;                          // Class
    };

    explicit NrbfWriter(size_t reserveBytes = 256) { out_.reserve(reserveBytes); }

    // Header id -1 and version 1.0, as BinaryFormatter writes for a plain object graph.
    void Header(int32_t rootId);
    void Library(int32_t libraryId, std::string_view name);
    void ClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                  std::span<const MemberDecl> members, int32_t libraryId);

    // Member values. Untyped primitives follow the class record's declared member types.
    void Int32(int32_t value);
    void Single(float value);
    void String(int32_t objectId, std::string_view utf8);
    void Reference(int32_t objectId);
    void Null();

    // Bytes already encoded by a writer, such as a cached run of records that never changes.
    void Raw(std::span<const uint8_t> bytes) {
        out_.insert(out_.end(), bytes.begin(), bytes.end());
    }

    void ArraySinglePrimitive(int32_t objectId, std::span<const int32_t> elements);
    void MessageEnd();

    const std::vector<uint8_t>& Bytes() const { return out_; }
    std::vector<uint8_t> Take() { return std::move(out_); }

private:
    void U8(uint8_t v) { out_.push_back(v); }
    void U32(uint32_t v);
    void LengthPrefixed(std::string_view utf8);

    std::vector<uint8_t> out_;
};

}  // namespace engine::nrbf
