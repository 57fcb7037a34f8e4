// NrbfWriter: fields are appended byte by byte in little-endian order, so the output is the same
// on every host and for every run.
#include "engine/storage/nrbf/NrbfWriter.h"

#include <bit>
#include <cstdint>
#include <stdexcept>

namespace engine::nrbf {

// Shifting picks the bytes by value, not by memory layout, so host byte order never enters:
// 0x01020304 is stored as 04 03 02 01.
void NrbfWriter::U32(uint32_t v) {
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                          static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
    out_.insert(out_.end(), b, b + 4);
}

// The prefix counts bytes, not characters, and is written in groups of seven bits, lowest first,
// where a set top bit means another byte follows. Length 300 gives AC 02: the low byte of 300 |
// 0x80 is AC, then 300 >> 7 leaves 2. An empty string is the single byte 00, and the size limit
// keeps the prefix to five bytes.
void NrbfWriter::LengthPrefixed(std::string_view utf8) {
    if (utf8.size() > INT32_MAX) throw std::length_error("nrbf: string longer than 2^31-1 bytes");
    auto length = static_cast<uint32_t>(utf8.size());
    while (length >= 0x80) {
        U8(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    U8(static_cast<uint8_t>(length));
    out_.insert(out_.end(), utf8.begin(), utf8.end());
}

void NrbfWriter::Header(int32_t rootId) {
    U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
    U32(static_cast<uint32_t>(rootId));
    // The header id -1 in two's complement; with the version pair below, the whole record is
    // always 17 bytes.
    U32(0xFFFFFFFFu);
    U32(1);
    U32(0);
}

void NrbfWriter::Library(int32_t libraryId, std::string_view name) {
    U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
    U32(static_cast<uint32_t>(libraryId));
    LengthPrefixed(name);
}

void NrbfWriter::ClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                          std::span<const MemberDecl> members, int32_t libraryId) {
    U8(static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes));
    U32(static_cast<uint32_t>(objectId));
    LengthPrefixed(className);
    U32(static_cast<uint32_t>(members.size()));
    // Names, type bytes and extra type data are three separate runs, so the loops can't be merged.
    // For an Int32 member followed by a String member, the bytes after both names are 00 01 (the
    // types), then 08 for the Int32 alone, then the library id.
    for (const MemberDecl& m : members) LengthPrefixed(m.name);
    for (const MemberDecl& m : members) U8(static_cast<uint8_t>(m.type));
    for (const MemberDecl& m : members) {
        switch (m.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                U8(static_cast<uint8_t>(m.primitive));
                break;
            case BinaryType::SystemClass:
                LengthPrefixed(m.className);
                break;
            case BinaryType::Class:
                LengthPrefixed(m.className);
                U32(static_cast<uint32_t>(m.libraryId));
                break;
            // String, Object, ObjectArray and StringArray are fully described by their type byte
            // and add nothing here.
            default:
                break;
        }
    }
    U32(static_cast<uint32_t>(libraryId));
}

void NrbfWriter::Int32(int32_t value) {
    U32(static_cast<uint32_t>(value));
}

void NrbfWriter::Single(float value) {
    // Copies the bit pattern without converting the number, so -0.0 and NaN payloads survive; 1.0f
    // is 0x3F800000 and goes out as 00 00 80 3F.
    U32(std::bit_cast<uint32_t>(value));
}

void NrbfWriter::String(int32_t objectId, std::string_view utf8) {
    U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
    U32(static_cast<uint32_t>(objectId));
    LengthPrefixed(utf8);
}

void NrbfWriter::Reference(int32_t objectId) {
    U8(static_cast<uint8_t>(RecordType::MemberReference));
    U32(static_cast<uint32_t>(objectId));
}

void NrbfWriter::Null() {
    U8(static_cast<uint8_t>(RecordType::ObjectNull));
}

void NrbfWriter::ArraySinglePrimitive(int32_t objectId, std::span<const int32_t> elements) {
    U8(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
    U32(static_cast<uint32_t>(objectId));
    U32(static_cast<uint32_t>(elements.size()));
    U8(static_cast<uint8_t>(PrimitiveType::Int32));
    const size_t start = out_.size();
    // Grows once and fills in place instead of inserting per element. The pointer must be taken
    // after the resize, which may move the buffer. Three elements make a 22-byte record: 10 bytes
    // of header and 12 of data.
    out_.resize(start + elements.size() * 4);
    uint8_t* p = out_.data() + start;
    for (int32_t e : elements) {
        const auto v = static_cast<uint32_t>(e);
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
        p[2] = static_cast<uint8_t>(v >> 16);
        p[3] = static_cast<uint8_t>(v >> 24);
        p += 4;
    }
}

void NrbfWriter::MessageEnd() {
    U8(static_cast<uint8_t>(RecordType::MessageEnd));
}

}  // namespace engine::nrbf
