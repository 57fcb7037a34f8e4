// NrbfReader: the record grammar, one function per family of records. Every read goes through
// the cursor helpers, which check the bytes left before touching them and name the field they
// were after; a fault is thrown at the offset of the field or record that is wrong, never later.
#include "engine/storage/nrbf/NrbfReader.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

namespace engine::nrbf {

namespace {

// One UTF-8 sequence at p (at most `avail` bytes); returns its length, 0 when malformed
// (overlong forms, surrogates and code points above U+10FFFF included).
size_t DecodeUtf8(const uint8_t* p, size_t avail, char32_t& cp) {
    if (avail == 0) return 0;
    const uint8_t b0 = p[0];
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t len;
    // lo and hi bound the second byte only; the loop widens them again for the rest. They shut out
    // overlong forms after 0xE0 and 0xF0, surrogates after 0xED and values past U+10FFFF after
    // 0xF4.
    uint8_t lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (avail < len) return 0;
    for (size_t i = 1; i < len; ++i) {
        const uint8_t b = p[i];
        if (b < lo || b > hi) return 0;
        lo = 0x80;
        hi = 0xBF;
        // Each byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC. On a
        // malformed sequence cp may hold a partial value, so callers look at the length first.
        cp = (cp << 6) | (b & 0x3F);
    }
    return len;
}

// Tells which record types ReadObject can read. The two lists must agree: a type missing here is
// refused before ReadObject is called, and one missing there ends in its final throw.
bool IsObjectRecord(uint8_t record) {
    switch (static_cast<RecordType>(record)) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return true;
        default:
            return false;
    }
}

// `bytes` must be 1 to 8, since 0 would shift by 64. The value moves up until its sign bit is bit
// 63, and the signed shift back copies that bit down: 0xFE in one byte shifts by 56 and comes back
// as -2.
uint64_t SignExtend(uint64_t v, size_t bytes) {
    const unsigned shift = 64 - 8 * static_cast<unsigned>(bytes);
    return static_cast<uint64_t>(static_cast<int64_t>(v << shift) >> shift);
}

}  // namespace

Graph NrbfReader::Read(std::span<const uint8_t> bytes) {
    return NrbfReader(bytes).Run();
}

void NrbfReader::ThrowShort(size_t n, const char* what) const {
    throw NrbfError(pos_, fmt::format("{} ({} byte{})", what, n, n == 1 ? "" : "s"),
                    Remaining() == 0 ? std::string("end of stream")
                                     : fmt::format("only {} bytes left", Remaining()));
}

uint8_t NrbfReader::U8(const char* what) {
    Need(1, what);
    return bytes_[pos_++];
}

int32_t NrbfReader::I32(const char* what) {
    Need(4, what);
    const uint8_t* p = bytes_.data() + pos_;
    pos_ += 4;
    // Little-endian, built byte by byte so neither the host's byte order nor alignment matters: 01
    // 02 00 00 gives 513. The unsigned widening keeps a top byte of 0x80 or more from overflowing
    // an int in the shift.
    return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                                uint32_t{p[3]} << 24);
}

int32_t NrbfReader::Count(const char* what) {
    // Taken before the read so the error points at the count itself, not behind it. Callers cast
    // the result to unsigned types, which relies on the check below.
    const size_t at = pos_;
    const int32_t n = I32(what);
    if (n < 0) throw NrbfError(at, fmt::format("{} (not negative)", what), std::to_string(n));
    return n;
}

std::string NrbfReader::String(const char* what) {
    const size_t at = pos_;
    // 7 bits a byte, low group first, high bit set on every byte but the last; five bytes at
    // most, and the fifth may only carry the top bits of a non-negative 32-bit length.
    uint32_t length = 0;
    for (int i = 0;; ++i) {
        const uint8_t b = U8(what);
        // This check also ends the loop, since a fifth byte with its high bit set is above 0x07.
        // For a normal length, 0x96 0x01 gives 22 + 1 * 128 = 150.
        if (i == 4 && b > 0x07) {
            throw NrbfError(at,
                            fmt::format("{}: a string length of at most 5 bytes below 2^31", what),
                            fmt::format("fifth length byte 0x{:02x}", b));
        }
        length |= uint32_t{b & 0x7Fu} << (7 * i);
        if ((b & 0x80) == 0) break;
    }
    if (length > Remaining()) {
        throw NrbfError(at, fmt::format("{} that fits in the {} bytes left", what, Remaining()),
                        fmt::format("length {}", length));
    }
    const uint8_t* p = bytes_.data() + pos_;
    for (size_t i = 0; i < length;) {
        // Names and version strings are ASCII; take them eight bytes at a time.
        if (length - i >= 8) {
            // memcpy because p + i need not be aligned. A byte with its high bit set makes the
            // masked word nonzero and sends the text to the single-character path below, which
            // comes back here after each step.
            uint64_t word;
            std::memcpy(&word, p + i, 8);
            if ((word & 0x8080808080808080u) == 0) {
                i += 8;
                continue;
            }
        }
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t cp;
        // Bounded by the string's own end, so a character cut off there is malformed and does not
        // borrow bytes from the next field.
        const size_t n = DecodeUtf8(p + i, length - i, cp);
        if (n == 0) {
            throw NrbfError(pos_ + i, fmt::format("{}: UTF-8 text", what),
                            fmt::format("malformed byte 0x{:02x}", p[i]));
        }
        i += n;
    }
    pos_ += length;
    return std::string(reinterpret_cast<const char*>(p), length);
}

PrimitiveType NrbfReader::ReadPrimitiveType(const char* what) {
    const size_t at = pos_;
    const uint8_t code = U8(what);
    if (!IsValuePrimitive(code)) {
        throw NrbfError(at, fmt::format("{}: a primitive type code (1-16 but not 4)", what),
                        std::to_string(code));
    }
    return static_cast<PrimitiveType>(code);
}

BinaryType NrbfReader::ReadBinaryType(const char* what) {
    const size_t at = pos_;
    const uint8_t code = U8(what);
    if (code > 7) {
        throw NrbfError(at, fmt::format("{}: a binary type code (0-7)", what),
                        std::to_string(code));
    }
    return static_cast<BinaryType>(code);
}

// Returns 64 bits whose meaning depends on the type: the code point for Char, an index into
// graph_.decimals for Decimal, and otherwise the wire bytes, low byte first. The signed types
// listed below are sign-extended, so an Int16 of FF FF gives -1 across all 64 bits, while the
// default case leaves the upper bits zero.
uint64_t NrbfReader::ReadPrimitiveBits(PrimitiveType type) {
    const size_t at = pos_;
    if (type == PrimitiveType::Char) {
        Need(1, "Char value");
        char32_t cp;
        const size_t n = DecodeUtf8(bytes_.data() + pos_, Remaining(), cp);
        if (n == 0) {
            throw NrbfError(at, "Char value: one UTF-8 encoded character",
                            fmt::format("malformed byte 0x{:02x}", bytes_[pos_]));
        }
        pos_ += n;
        return cp;
    }
    if (type == PrimitiveType::Decimal) {
        graph_.decimals.push_back(String("Decimal value"));
        return graph_.decimals.size() - 1;
    }
    const size_t size = PrimitiveWireSize(type);
    Need(size, "primitive value");
    uint64_t v = 0;
    for (size_t i = 0; i < size; ++i) v |= uint64_t{bytes_[pos_ + i]} << (8 * i);
    pos_ += size;
    switch (type) {
        case PrimitiveType::SByte:
        case PrimitiveType::Int16:
        case PrimitiveType::Int32:
        case PrimitiveType::Int64:
        case PrimitiveType::TimeSpan:
            return SignExtend(v, size);
        default:
            return v;
    }
}

void NrbfReader::ReadHeader() {
    const uint8_t record = U8("SerializedStreamHeader record");
    if (record != 0) {
        throw NrbfError(0, "SerializedStreamHeader record (type 0)", RecordTypeName(record));
    }
    // The root id is only stored here; Finish looks it up once all the objects are known. The
    // header id is read just to step over it.
    graph_.rootId = I32("root id");
    I32("header id");
    const size_t at = pos_;
    const int32_t major = I32("major version");
    const int32_t minor = I32("minor version");
    if (major != 1 || minor != 0) {
        throw NrbfError(at, "format version 1.0", fmt::format("version {}.{}", major, minor));
    }
}

// Repeated ids are accepted here and refused in Finish, which also matches classes to libraries,
// so a library may come after the class that names it.
void NrbfReader::ReadLibrary(size_t at) {
    Library lib;
    lib.offset = at;
    lib.id = I32("library id");
    lib.name = String("library name");
    graph_.libraries.push_back(std::move(lib));
}

// Returns an index, not a pointer, because graph_.objects may move its elements when it grows. The
// id follows the one-byte record type, hence at + 1 in the error. Repeated ids are caught in
// Finish.
uint32_t NrbfReader::AddObject(int32_t id, size_t at, RecordType record, Object::Data data) {
    if (id == 0) throw NrbfError(at + 1, "a nonzero object id", "0");
    Object obj;
    obj.id = id;
    obj.offset = at;
    obj.record = record;
    obj.data = std::move(data);
    graph_.objects.push_back(std::move(obj));
    return static_cast<uint32_t>(graph_.objects.size() - 1);
}

void NrbfReader::PushArrayFrame(uint32_t object, uint32_t count, size_t at) {
    // An empty array has nothing left to read, so it takes no frame and does not count toward
    // kMaxDepth.
    if (count == 0) return;
    if (frames_.size() >= kMaxDepth) {
        throw NrbfError(at, fmt::format("objects nested at most {} deep", kMaxDepth),
                        "deeper nesting");
    }
    // Null slots and types mark an array: Put appends to its items, and its elements are read as
    // records.
    frames_.push_back({object, 0, count, nullptr, nullptr});
}

void NrbfReader::PushClassFrame(uint32_t object, size_t at) {
    ClassObject& c = std::get<ClassObject>(graph_.objects[object].data);
    if (c.members.empty()) return;
    if (frames_.size() >= kMaxDepth) {
        throw NrbfError(at, fmt::format("objects nested at most {} deep", kMaxDepth),
                        "deeper nesting");
    }
    const std::vector<MemberType>& types = c.info->memberTypes;
    // The frame points straight into the member vector's buffer and the type list, so neither may
    // be resized while the frame is open. Null types, from a class record without member types,
    // make its members be read as records.
    frames_.push_back({object, 0, static_cast<uint32_t>(c.members.size()), c.members.data(),
                       types.empty() ? nullptr : types.data()});
}

std::shared_ptr<ClassInfo> NrbfReader::ReadClassInfo(bool system, bool withTypes, bool withLibrary,
                                                     int32_t& id) {
    auto info = std::make_shared<ClassInfo>();
    info->system = system;
    id = I32("object id");
    info->name = String("class name");
    const size_t countAt = pos_;
    const int32_t count = Count("member count");
    // Every member needs at least its name's length byte (and its type byte when typed).
    const size_t perMember = withTypes ? 2 : 1;
    // Tested before the reserve, so the count cannot ask for more memory than the stream could
    // justify. Dividing avoids an overflowing product: with 11 bytes left, at most 5 typed members
    // are accepted.
    if (static_cast<size_t>(count) > Remaining() / perMember) {
        throw NrbfError(
            countAt,
            fmt::format("a member count whose names fit in the {} bytes left", Remaining()),
            std::to_string(count));
    }
    info->memberNames.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) info->memberNames.push_back(String("member name"));
    if (withTypes) {
        info->memberTypes.resize(static_cast<size_t>(count));
        // The stream lists all the type bytes first and the extra details after them, hence two
        // passes; a single pass would take the second member's type byte for the first one's
        // details.
        for (MemberType& t : info->memberTypes) t.binaryType = ReadBinaryType("member type");
        for (MemberType& t : info->memberTypes) {
            switch (t.binaryType) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    t.primitive = ReadPrimitiveType("member primitive type");
                    break;
                case BinaryType::SystemClass:
                    t.className = String("member class name");
                    break;
                case BinaryType::Class:
                    t.className = String("member class name");
                    t.libraryId = I32("member class library id");
                    break;
                default:
                    break;
            }
        }
    }
    if (withLibrary) info->libraryId = I32("library id");
    return info;
}

// Fixed-size elements are copied as they stand. The others take four bytes each in raw, low byte
// first, whatever they took in the stream: a Char 'A' becomes 41 00 00 00, and a Decimal becomes
// its index in graph_.decimals. `at` is where the length stands, for the error.
void NrbfReader::ReadPrimitiveElements(PrimitiveArray& array, int32_t length, size_t at) {
    const PrimitiveType type = array.elementType;
    const size_t wire = PrimitiveWireSize(type);
    // An element of varying size still takes at least one byte, which bounds the length: 20 bytes
    // left allow at most 20 of them, or 5 of a four-byte type.
    const size_t minWire = wire != 0 ? wire : 1;
    const auto n = static_cast<size_t>(length);
    if (n > Remaining() / minWire) {
        throw NrbfError(at,
                        fmt::format("an array length whose {} elements fit in the {} bytes left",
                                    PrimitiveTypeName(type), Remaining()),
                        fmt::format("length {}", length));
    }
    if (wire != 0) {
        const uint8_t* p = bytes_.data() + pos_;
        array.raw.assign(p, p + n * wire);
        pos_ += n * wire;
        return;
    }
    array.raw.reserve(n * 4);
    for (size_t i = 0; i < n; ++i) {
        const uint64_t bits = ReadPrimitiveBits(type);
        for (int b = 0; b < 4; ++b) array.raw.push_back(static_cast<uint8_t>(bits >> (8 * b)));
    }
}

// Every class record ends the same way: its member slots are reserved (bounded by the stream's
// size, so a forged member count cannot make us allocate more than the file could fill) and
// its members are read next, as a frame of their own.
uint32_t NrbfReader::StartClassObject(int32_t id, size_t at, RecordType type,
                                      std::shared_ptr<const ClassInfo> info) {
    const size_t count = info->memberNames.size();
    // Summed over the whole stream, because a ClassWithId record takes nine bytes before its
    // members however many its class has, and one null run can fill many of them.
    classSlots_ += count;
    if (classSlots_ > bytes_.size()) {
        throw NrbfError(at, "no more class members than the stream has bytes",
                        fmt::format("{} members in all", classSlots_));
    }
    // `info` is copied here and moved only into AddClass, its last use. The object must be in
    // graph_.objects before PushClassFrame looks it up by index.
    ClassObject obj{info, std::vector<Value>(count, Value::Null(at))};
    const uint32_t index = AddObject(id, at, type, std::move(obj));
    AddClass(id, std::move(info));
    PushClassFrame(index, at);
    return index;
}

// Reads one record as far as its members or non-primitive elements, which are left to
// FillOpenContainers through a pushed frame; strings and primitive arrays are read in full. It
// does not call itself for nested objects, so deep nesting does not use up the call stack. Returns
// the object's index.
uint32_t NrbfReader::ReadObject(uint8_t record, size_t at) {
    const auto type = static_cast<RecordType>(record);
    switch (type) {
        case RecordType::ClassWithId: {
            const int32_t id = I32("object id");
            const size_t metaAt = pos_;
            const int32_t metadataId = I32("metadata id");
            // The earlier record may itself be a ClassWithId, since StartClassObject registers a
            // class object under its own id too.
            std::shared_ptr<const ClassInfo> info = FindClass(metadataId);
            if (!info) {
                throw NrbfError(metaAt, "the id of an earlier class record",
                                std::to_string(metadataId));
            }
            return StartClassObject(id, at, type, std::move(info));
        }
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
            const bool system = type == RecordType::SystemClassWithMembers ||
                                type == RecordType::SystemClassWithMembersAndTypes;
            const bool withTypes = type == RecordType::SystemClassWithMembersAndTypes ||
                                   type == RecordType::ClassWithMembersAndTypes;
            int32_t id = 0;
            std::shared_ptr<const ClassInfo> info = ReadClassInfo(system, withTypes, !system, id);
            return StartClassObject(id, at, type, std::move(info));
        }
        case RecordType::BinaryObjectString: {
            const int32_t id = I32("object id");
            return AddObject(id, at, type, StringObject{String("string value")});
        }
        case RecordType::ArraySinglePrimitive: {
            const int32_t id = I32("object id");
            const size_t lengthAt = pos_;
            const int32_t length = Count("array length");
            PrimitiveArray array;
            array.elementType = ReadPrimitiveType("array element type");
            ReadPrimitiveElements(array, length, lengthAt);
            return AddObject(id, at, type, std::move(array));
        }
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            const int32_t id = I32("object id");
            ObjectArray array;
            array.elementType =
                type == RecordType::ArraySingleObject ? BinaryType::Object : BinaryType::String;
            // The length is not held against the bytes left, because a null run can stand for many
            // elements in five bytes. Items are stored sparsely, so a large length alone allocates
            // no elements.
            array.length = static_cast<uint32_t>(Count("array length"));
            const uint32_t length = array.length;
            const uint32_t index = AddObject(id, at, type, std::move(array));
            PushArrayFrame(index, length, at);
            return index;
        }
        case RecordType::BinaryArray: {
            const int32_t id = I32("object id");
            const size_t kindAt = pos_;
            const uint8_t kind = U8("array kind");
            if (kind > 5) {
                throw NrbfError(kindAt, "an array kind (0-5)", std::to_string(kind));
            }
            const size_t rankAt = pos_;
            const int32_t rank = I32("array rank");
            // Checked before the length is read: another rank would bring another number of
            // lengths, and the reads below would fall out of step.
            if (rank != 1) {
                throw NrbfError(rankAt, "a one-dimensional array (rank 1)",
                                fmt::format("rank {}", rank));
            }
            const size_t lengthAt = pos_;
            const int32_t length = Count("array length");
            // Kinds 3-5 carry lower bounds; only zero-based arrays map onto our model.
            if (kind >= 3) {
                const size_t boundAt = pos_;
                const int32_t bound = I32("array lower bound");
                if (bound != 0) {
                    throw NrbfError(boundAt, "an array lower bound of 0", std::to_string(bound));
                }
            }
            const BinaryType elementType = ReadBinaryType("array element type");
            // Primitive elements are packed without record bytes, so they are read here at once;
            // the other kinds need a frame.
            if (elementType == BinaryType::Primitive) {
                PrimitiveArray array;
                array.elementType = ReadPrimitiveType("array element primitive type");
                ReadPrimitiveElements(array, length, lengthAt);
                return AddObject(id, at, type, std::move(array));
            }
            // These details are read only to step over them. Without the reads pos_ would stay
            // inside the type details, and the first element would start at the wrong byte.
            switch (elementType) {
                case BinaryType::PrimitiveArray:
                    ReadPrimitiveType("array element primitive type");
                    break;
                case BinaryType::SystemClass:
                    String("array element class name");
                    break;
                case BinaryType::Class:
                    String("array element class name");
                    I32("array element library id");
                    break;
                default:
                    break;
            }
            ObjectArray array;
            array.elementType = elementType;
            array.length = static_cast<uint32_t>(length);
            const uint32_t index = AddObject(id, at, type, std::move(array));
            PushArrayFrame(index, static_cast<uint32_t>(length), at);
            return index;
        }
        default:
            break;
    }
    throw NrbfError(at, "an object record", RecordTypeName(record));
}

void NrbfReader::AddClass(int32_t id, std::shared_ptr<const ClassInfo> info) {
    // Once the index exists, new classes must go into it too, or a later ClassWithId naming one
    // would fail. emplace keeps the first entry for an id, and Finish refuses the stream if an
    // object id repeats.
    if (!classIndex_.empty()) classIndex_.emplace(id, info);
    classes_.emplace_back(id, std::move(info));
}

std::shared_ptr<const ClassInfo> NrbfReader::FindClass(int32_t id) {
    // Most streams never reuse metadata; index the classes only once one does.
    if (classIndex_.empty()) {
        classIndex_.reserve(classes_.size());
        for (const auto& [classId, info] : classes_) classIndex_.emplace(classId, info);
    }
    auto it = classIndex_.find(id);
    return it == classIndex_.end() ? nullptr : it->second;
}

// Stores a value at frame.next: in place for a class, as a pair of position and value for an
// array. Callers pass positions in rising order, so the items stay sorted by position.
void NrbfReader::Put(Frame& frame, const Value& value) {
    if (frame.slots != nullptr) {
        frame.slots[frame.next] = value;
    } else {
        std::get<ObjectArray>(graph_.objects[frame.object].data)
            .items.emplace_back(frame.next, value);
    }
    ++frame.next;
}

// Works through an explicit stack instead of recursing. An object with contents found in the
// innermost open container becomes the new innermost one, so its contents are read before the
// parent goes on, just as they lie in the stream.
void NrbfReader::FillOpenContainers() {
    while (!frames_.empty()) {
        // Only ReadObject may push (and so move the frames); everything else works in place.
        Frame& frame = frames_.back();
        // A full frame is popped only when the loop returns to it, so a container still counts
        // toward kMaxDepth while its last child is read.
        if (frame.next == frame.count) {
            frames_.pop_back();
            continue;
        }
        // Typed primitive members have no record byte; reading one as a record would eat the first
        // byte of its value.
        if (frame.types != nullptr && frame.types[frame.next].binaryType == BinaryType::Primitive) {
            const size_t at = pos_;
            const PrimitiveType type = frame.types[frame.next].primitive;
            frame.slots[frame.next++] = Value::Primitive(type, ReadPrimitiveBits(type), at);
            continue;
        }
        const size_t at = pos_;
        const uint8_t record = U8("a member or element record");
        switch (static_cast<RecordType>(record)) {
            case RecordType::BinaryLibrary:
                ReadLibrary(at);
                continue;
            case RecordType::ObjectNull:
                // In an array a null leaves no item behind; only the position moves on.
                if (frame.slots != nullptr) frame.slots[frame.next] = Value::Null(at);
                ++frame.next;
                continue;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                const size_t countAt = pos_;
                const int32_t n = record == 13 ? U8("null count") : I32("null count");
                const uint32_t left = frame.count - frame.next;
                // The test for less than 1 comes first, so the cast cannot turn a negative count
                // into a large one. With next at 2 and count at 6, a run of 3 fills positions 2 to
                // 4 and moves next to 5, while a run of 5 is refused.
                if (n < 1 || static_cast<uint32_t>(n) > left) {
                    throw NrbfError(countAt, fmt::format("a null count from 1 to {}", left),
                                    std::to_string(n));
                }
                if (frame.slots != nullptr) {
                    for (int32_t i = 0; i < n; ++i) frame.slots[frame.next + i] = Value::Null(at);
                }
                frame.next += static_cast<uint32_t>(n);
                continue;
            }
            case RecordType::MemberReference: {
                const int32_t id = I32("referenced object id");
                // The id may belong to an object still to come, so the slot gets a placeholder
                // index of 0 and Finish fills it in. For an array the fixup keeps the place in
                // items, not the array position: a reference at element 5 after only two stored
                // items gets slot 2. This must be computed before Put adds the item.
                const uint32_t slot =
                    frame.slots != nullptr
                        ? frame.next
                        : static_cast<uint32_t>(
                              std::get<ObjectArray>(graph_.objects[frame.object].data)
                                  .items.size());
                fixups_.push_back({frame.object, slot, id, at});
                Put(frame, Value::ObjectRef(0, at));
                continue;
            }
            case RecordType::MemberPrimitiveTyped: {
                const PrimitiveType type = ReadPrimitiveType("value primitive type");
                Put(frame, Value::Primitive(type, ReadPrimitiveBits(type), at));
                continue;
            }
            default:
                break;
        }
        if (!IsObjectRecord(record)) {
            throw NrbfError(at, "a member or element record (value, reference, null or object)",
                            RecordTypeName(record));
        }
        // The parent's slot is taken before the child may push its own frame.
        Frame parent = frame;
        // Advanced while the reference is still valid: ReadObject may push a frame, which can move
        // the frames and leave `frame` dangling.
        ++frame.next;
        const uint32_t child = ReadObject(record, at);
        // Uses the copy, whose next still names the child's slot. Put advances that copy only, so
        // the open frame does not skip a slot.
        Put(parent, Value::ObjectRef(child, at));
    }
}

void NrbfReader::Finish() {
    // Runs after the last record is read, because references, class libraries and the root id may
    // name things that come later in the stream. The sort puts equal ids next to each other, so
    // comparing neighbours finds any repeat.
    std::vector<std::pair<int32_t, uint32_t>>& byId = graph_.byId;
    byId.reserve(graph_.objects.size());
    for (uint32_t i = 0; i < graph_.objects.size(); ++i) byId.emplace_back(graph_.objects[i].id, i);
    std::sort(byId.begin(), byId.end());
    for (size_t i = 1; i < byId.size(); ++i) {
        if (byId[i].first == byId[i - 1].first) {
            const Object& a = graph_.objects[byId[i - 1].second];
            const Object& b = graph_.objects[byId[i].second];
            const Object& later = a.offset > b.offset ? a : b;
            const Object& first = a.offset > b.offset ? b : a;
            throw NrbfError(later.offset + 1, "an object id not used before",
                            fmt::format("id {} again (first at byte {})", later.id, first.offset));
        }
    }
    for (const Fixup& fix : fixups_) {
        const Object* target = graph_.Find(fix.id);
        if (target == nullptr) {
            throw NrbfError(fix.offset, "a reference to an object in the stream",
                            fmt::format("id {}, which no record defines", fix.id));
        }
        const auto index = static_cast<uint32_t>(target - graph_.objects.data());
        Object& holder = graph_.objects[fix.object];
        if (ClassObject* c = std::get_if<ClassObject>(&holder.data)) {
            c->members[fix.slot] = Value::ObjectRef(index, fix.offset);
        } else {
            std::get<ObjectArray>(holder.data).items[fix.slot].second =
                Value::ObjectRef(index, fix.offset);
        }
    }

    std::vector<Library>& libs = graph_.libraries;
    std::sort(libs.begin(), libs.end(), [](const Library& a, const Library& b) {
        return a.id != b.id ? a.id < b.id : a.offset < b.offset;
    });
    for (size_t i = 1; i < libs.size(); ++i) {
        if (libs[i].id == libs[i - 1].id) {
            throw NrbfError(libs[i].offset + 1, "a library id not used before",
                            fmt::format("id {} again", libs[i].id));
        }
    }
    for (const Object& obj : graph_.objects) {
        const ClassObject* c = obj.AsClass();
        // A ClassWithId record shares the ClassInfo of an earlier full record, which this loop
        // checks by itself. System classes are read without a library id.
        if (c == nullptr || c->info->system || obj.record == RecordType::ClassWithId) continue;
        if (graph_.FindLibrary(c->info->libraryId) == nullptr) {
            throw NrbfError(obj.offset, "a class whose library id has a BinaryLibrary record",
                            fmt::format("library id {}", c->info->libraryId));
        }
    }

    const Object* root = graph_.Find(graph_.rootId);
    if (root == nullptr) {
        // The root id lies right after the header's one-byte record type, so the error points at
        // byte 1.
        throw NrbfError(1, "a root id naming an object in the stream",
                        fmt::format("id {}", graph_.rootId));
    }
    graph_.root = static_cast<uint32_t>(root - graph_.objects.data());
}

Graph NrbfReader::Run() {
    // A save holds six objects; start with room for them.
    graph_.objects.reserve(8);
    fixups_.reserve(8);
    frames_.reserve(4);
    ReadHeader();
    for (;;) {
        const size_t at = pos_;
        const uint8_t record = U8("a record");
        if (record == static_cast<uint8_t>(RecordType::MessageEnd)) break;
        if (record == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
            ReadLibrary(at);
            continue;
        }
        if (!IsObjectRecord(record)) {
            throw NrbfError(at, "a top-level record (object, library or message end)",
                            RecordTypeName(record));
        }
        ReadObject(record, at);
        // Reads everything nested in the object before the next top-level record. After a string
        // or a primitive array no frame is open, and it returns at once.
        FillOpenContainers();
    }
    if (pos_ != bytes_.size()) {
        throw NrbfError(pos_, "the end of the stream after the message end",
                        fmt::format("{} more bytes", Remaining()));
    }
    Finish();
    // Moves the result out of a member, which a plain return would copy; the reader is spent
    // afterwards.
    return std::move(graph_);
}

}  // namespace engine::nrbf
