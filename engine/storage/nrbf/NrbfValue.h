// NrbfValue: the object graph a remoting-binary stream decodes to.
//
// What it must do: hold everything a stream says about its objects (classes with named members,
// strings, arrays of primitives, arrays of records) in a form a record codec can query by member
// name, with every member reference already resolved to the object it names.
//
// What it assumes: the graph is built once by NrbfReader and then only read. Objects are kept in
// stream order; a value that refers to an object holds that object's index in `Graph::objects`,
// so cycles and shared objects need no special handling and the graph copies like plain data.
//
// How it works: a `Value` is small and trivially copyable (a kind, a primitive type, 64 raw bits,
// an object index and the byte offset it was read from, for error messages). Primitive arrays
// keep their elements as raw little-endian bytes, exactly as large as what was read. Arrays of
// records are stored sparsely (only the non-null elements), because a single null-run record of
// five bytes may stand for two billion nulls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine::nrbf {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// Names for messages; unknown codes read as "record type 99" and the like.
std::string RecordTypeName(uint8_t code);
std::string PrimitiveTypeName(PrimitiveType type);
// A primitive that may appear as a member, an array element or a typed value (not Null/String).
bool IsValuePrimitive(uint8_t code);
// Bytes an element takes in the stream; 0 for the variable-length Char and Decimal.
size_t PrimitiveWireSize(PrimitiveType type);

// A member's declared type, from a class record that carries type information.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    int32_t libraryId = 0;                          // Class
};

// Class metadata, shared by every object of that class in the stream (see ClassWithId).
struct ClassInfo {
    std::string name;
    bool system = false;  // declared in the runtime's own library; no library id
    int32_t libraryId = 0;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // empty when the record carried no type information

    // Index of the first member of that name, or -1.
    int IndexOf(std::string_view memberName) const;
};

class Value {
public:
    enum class Kind : uint8_t { Null, Primitive, Object };

    static Value Null(size_t offset) { return Value(Kind::Null, PrimitiveType::None, 0, offset); }
    static Value Primitive(PrimitiveType type, uint64_t bits, size_t offset) {
        return Value(Kind::Primitive, type, bits, offset);
    }
    static Value ObjectRef(uint32_t objectIndex, size_t offset) {
        Value v(Kind::Object, PrimitiveType::None, 0, offset);
        v.object_ = objectIndex;
        return v;
    }

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsObject() const { return kind_ == Kind::Object; }
    bool Is(PrimitiveType type) const { return kind_ == Kind::Primitive && type_ == type; }
    PrimitiveType Type() const { return type_; }
    // Byte offset of the record or field this value was read from.
    size_t Offset() const { return offset_; }
    // Index into Graph::objects (Kind::Object only).
    uint32_t ObjectIndex() const { return object_; }

    // Raw 64 bits: integers sign- or zero-extended, floats as IEEE bits, Char as its code point,
    // TimeSpan ticks, DateTime as written (ticks plus kind bits), Decimal as an index into
    // Graph::decimals.
    uint64_t Bits() const { return bits_; }
    int64_t AsInt64() const { return static_cast<int64_t>(bits_); }
    int32_t AsInt32() const { return static_cast<int32_t>(bits_); }
    bool AsBoolean() const { return bits_ != 0; }
    float AsSingle() const;
    double AsDouble() const;

private:
    Value(Kind kind, PrimitiveType type, uint64_t bits, size_t offset)
        : kind_(kind), type_(type), bits_(bits), offset_(offset) {}

    Kind kind_;
    PrimitiveType type_;
    uint32_t object_ = 0;
    uint64_t bits_;
    size_t offset_;
};

struct ClassObject {
    std::shared_ptr<const ClassInfo> info;
    std::vector<Value> members;  // parallel to info->memberNames

    // The first member of that name, or nullptr.
    const Value* Member(std::string_view name) const;
};

struct StringObject {
    std::string text;  // UTF-8, checked
};

struct PrimitiveArray {
    PrimitiveType elementType = PrimitiveType::None;
    // Elements as little-endian bytes, ElementSize() each. Char is widened to a 4-byte code
    // point and Decimal to a 4-byte index into Graph::decimals.
    std::vector<uint8_t> raw;

    static size_t ElementSize(PrimitiveType type);
    size_t Size() const;
    Value At(size_t index) const;         // offset of the returned value is 0
    int32_t Int32At(size_t index) const;  // elementType must be Int32
    void CopyInt32s(int32_t* out) const;  // Size() elements; elementType must be Int32
};

struct ObjectArray {
    BinaryType elementType = BinaryType::Object;
    uint32_t length = 0;
    std::vector<std::pair<uint32_t, Value>> items;  // non-null elements, ascending index

    Value At(size_t index) const;  // null where nothing was stored
};

struct Object {
    using Data = std::variant<ClassObject, StringObject, PrimitiveArray, ObjectArray>;

    int32_t id = 0;
    size_t offset = 0;  // of the record that defined it
    RecordType record = RecordType::ClassWithMembersAndTypes;
    Data data;

    const ClassObject* AsClass() const { return std::get_if<ClassObject>(&data); }
    const StringObject* AsString() const { return std::get_if<StringObject>(&data); }
    const PrimitiveArray* AsPrimitiveArray() const { return std::get_if<PrimitiveArray>(&data); }
    const ObjectArray* AsObjectArray() const { return std::get_if<ObjectArray>(&data); }
    // "class Zanfor.Save", "string", "Int32 array", "object array": for messages.
    std::string Describe() const;
};

struct Library {
    int32_t id = 0;
    std::string name;
    size_t offset = 0;
};

struct Graph {
    int32_t rootId = 0;
    uint32_t root = 0;  // index into objects
    std::vector<Object> objects;
    std::vector<Library> libraries;  // sorted by id
    std::vector<std::string> decimals;
    std::vector<std::pair<int32_t, uint32_t>> byId;  // (object id, index), sorted by id

    const Object& Root() const { return objects[root]; }
    const Object* Find(int32_t id) const;
    // The object a value refers to, or nullptr for nulls and primitives.
    const Object* Deref(const Value& value) const;
    const Library* FindLibrary(int32_t id) const;
};

}  // namespace engine::nrbf
