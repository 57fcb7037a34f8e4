// NrbfValue: names for messages, and element access. Array elements are decoded from their
// little-endian bytes when asked for, so an array costs exactly what the stream spent on it and
// nothing depends on the host's byte order.
#include "engine/storage/nrbf/NrbfValue.h"

#include <algorithm>
#include <bit>

#include <fmt/format.h>

#include "engine/storage/JsonText.h"

namespace engine::nrbf {

namespace {

// Builds the value arithmetically: the bytes 34 12 (hex) give 0x1234. Each byte is widened to 64
// bits before the shift, because a promoted int could not hold bytes four to seven. n must be at
// most 8, and n bytes must be readable at p.
uint64_t LoadLE(const uint8_t* p, size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint64_t{p[i]} << (8 * i);
    return v;
}

// Moves the value's sign bit up to bit 63, then lets the arithmetic right shift copy it back down.
// For 0xFE with bytes = 1 the shift is 56 and the result is 0xFFFFFFFFFFFFFFFE, which is -2. With
// 8 bytes nothing changes; 0 bytes would shift by 64, which is undefined.
uint64_t SignExtendValue(uint64_t v, size_t bytes) {
    const unsigned shift = 64 - 8 * static_cast<unsigned>(bytes);
    return static_cast<uint64_t>(static_cast<int64_t>(v << shift) >> shift);
}

}  // namespace

std::string RecordTypeName(uint8_t code) {
    switch (static_cast<RecordType>(code)) {
        case RecordType::SerializedStreamHeader:
            return "SerializedStreamHeader";
        case RecordType::ClassWithId:
            return "ClassWithId";
        case RecordType::SystemClassWithMembers:
            return "SystemClassWithMembers";
        case RecordType::ClassWithMembers:
            return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes:
            return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes:
            return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString:
            return "BinaryObjectString";
        case RecordType::BinaryArray:
            return "BinaryArray";
        case RecordType::MemberPrimitiveTyped:
            return "MemberPrimitiveTyped";
        case RecordType::MemberReference:
            return "MemberReference";
        case RecordType::ObjectNull:
            return "ObjectNull";
        case RecordType::MessageEnd:
            return "MessageEnd";
        case RecordType::BinaryLibrary:
            return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256:
            return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple:
            return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive:
            return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject:
            return "ArraySingleObject";
        case RecordType::ArraySingleString:
            return "ArraySingleString";
        case RecordType::MethodCall:
            return "MethodCall";
        case RecordType::MethodReturn:
            return "MethodReturn";
    }
    // The switch has no default, so a byte that matches no enumerator lands here and is printed as
    // a number.
    return fmt::format("record type {}", code);
}

std::string PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        case PrimitiveType::Null:
            return "Null";
        case PrimitiveType::String:
            return "String";
        case PrimitiveType::None:
            break;
    }
    // Reached by None and by values outside the enum. The cast is needed because fmt does not
    // format a scoped enum by itself.
    return fmt::format("primitive type {}", static_cast<unsigned>(type));
}

bool IsValuePrimitive(uint8_t code) {
    // Takes the raw code, so it can be asked before the byte is cast to PrimitiveType. 0 and
    // everything above 16 are refused, as is 4, which the format leaves unassigned.
    return code >= 1 && code <= 16 && code != 4;
}

// A result of 0 means there is no fixed size, as for Char and Decimal, whose encoded length
// varies. Callers must handle 0 before multiplying or dividing by it.
size_t PrimitiveWireSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

// A linear scan with exact, case-sensitive comparison. If a name occurs twice, the first position
// wins.
int ClassInfo::IndexOf(std::string_view memberName) const {
    for (size_t i = 0; i < memberNames.size(); ++i) {
        if (memberNames[i] == memberName) return static_cast<int>(i);
    }
    return -1;
}

// Reinterprets the low 32 bits as a float and converts nothing: 0x3F800000 gives 1.0f. The
// narrowing is needed because bit_cast demands equal sizes. The value's type is not checked here.
float Value::AsSingle() const {
    return std::bit_cast<float>(static_cast<uint32_t>(bits_));
}
double Value::AsDouble() const {
    return std::bit_cast<double>(bits_);
}

// Relies on members running parallel to info->memberNames, with a slot for every name. nullptr
// means the class has no such member; a member that holds null still yields a pointer to its
// Value.
const Value* ClassObject::Member(std::string_view name) const {
    const int i = info->IndexOf(name);
    return i < 0 ? nullptr : &members[static_cast<size_t>(i)];
}

// Types without a fixed wire size take four bytes an element in raw. The result is therefore never
// 0, which Size() needs for its division.
size_t PrimitiveArray::ElementSize(PrimitiveType type) {
    const size_t wire = PrimitiveWireSize(type);
    return wire != 0 ? wire : 4;
}

// The count is derived from the bytes held: 12 bytes of Int32 make 3 elements.
size_t PrimitiveArray::Size() const {
    return raw.size() / ElementSize(elementType);
}

// index must be below Size(); there is no bounds check. Signed types are widened so that the
// 64-bit value keeps its sign: the Int16 bytes FE FF load as 0xFFFE and become -2 instead of
// 65534. Other types keep their raw bits, which is the form AsSingle and AsDouble read.
Value PrimitiveArray::At(size_t index) const {
    const size_t size = ElementSize(elementType);
    uint64_t bits = LoadLE(raw.data() + index * size, size);
    switch (elementType) {
        case PrimitiveType::SByte:
        case PrimitiveType::Int16:
        case PrimitiveType::Int32:
        case PrimitiveType::Int64:
        case PrimitiveType::TimeSpan:
            bits = SignExtendValue(bits, size);
            break;
        default:
            break;
    }
    return Value::Primitive(elementType, bits, 0);
}

// Uses a fixed stride of four and ignores elementType, so the caller must already know that the
// array holds Int32 and that index is in range.
int32_t PrimitiveArray::Int32At(size_t index) const {
    return static_cast<int32_t>(static_cast<uint32_t>(LoadLE(raw.data() + index * 4, 4)));
}

// out must have room for raw.size() / 4 values. As in Int32At, the element type is the caller's to
// check.
void PrimitiveArray::CopyInt32s(int32_t* out) const {
    const uint8_t* p = raw.data();
    const size_t n = raw.size() / 4;
    for (size_t i = 0; i < n; ++i, p += 4) {
        // The bytes are made unsigned before shifting, since a top byte of 0x80 or more would not
        // fit a signed int after << 24.
        out[i] = static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                                      uint32_t{p[3]} << 24);
    }
}

// items must be sorted by index for the binary search. With entries at 2 and 7, asking for 5 lands
// on 7, does not match and returns null. An index past the array's end also comes back as null, so
// callers check the length themselves.
Value ObjectArray::At(size_t index) const {
    auto it = std::lower_bound(items.begin(), items.end(), index,
                               [](const auto& item, size_t i) { return item.first < i; });
    if (it != items.end() && it->first == index) return it->second;
    return Value::Null(0);
}

std::string Object::Describe() const {
    // The name is the file's: a damaged save may carry one of megabytes.
    if (const ClassObject* c = AsClass()) return "class " + ShortText(c->info->name);
    if (AsString()) return "string";
    if (const PrimitiveArray* a = AsPrimitiveArray()) {
        return PrimitiveTypeName(a->elementType) + " array";
    }
    return "object array";
}

// byId must be sorted by id as signed numbers; its second field is a position in objects. The
// returned pointer lasts only until objects is reallocated.
const Object* Graph::Find(int32_t id) const {
    auto it = std::lower_bound(byId.begin(), byId.end(), id,
                               [](const auto& entry, int32_t i) { return entry.first < i; });
    if (it == byId.end() || it->first != id) return nullptr;
    return &objects[it->second];
}

// The value carries a position in objects, not a stream id, so it must come from this same graph.
// nullptr covers primitives as well as null.
const Object* Graph::Deref(const Value& value) const {
    return value.IsObject() ? &objects[value.ObjectIndex()] : nullptr;
}

// Needs libraries sorted by id; an unknown id gives nullptr.
const Library* Graph::FindLibrary(int32_t id) const {
    auto it = std::lower_bound(libraries.begin(), libraries.end(), id,
                               [](const Library& lib, int32_t i) { return lib.id < i; });
    return it != libraries.end() && it->id == id ? &*it : nullptr;
}

}  // namespace engine::nrbf
