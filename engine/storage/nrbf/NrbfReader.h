// NrbfReader: decodes one [MS-NRBF] remoting-binary stream into a Graph.
//
// What it must do: accept what BinaryFormatter and other writers of the format produce for plain
// object graphs (classes with or without type information, metadata reuse through ClassWithId,
// inline and referenced strings, primitive arrays in either encoding, arrays of records, null
// runs, library records anywhere), resolve every member reference, forward or backward, and
// reject everything else with an NrbfError that names the byte offset and what belonged there.
//
// What it assumes: the input is untrusted. The stream fills the whole span (bytes after the
// message end are damage). Remoting method-call records are not part of a stored object graph
// and are rejected.
//
// How it works: one pass over the bytes with an explicit stack of open containers (a class whose
// members are still to come, an array whose elements are still to come), so nesting depth costs
// heap, never call stack, and is capped at kMaxDepth. Every count is checked against the bytes
// still unread before anything is reserved: a primitive array must fit its elements, a class its
// member names, and all class member slots together may not exceed the stream's size (ClassWithId
// can otherwise repeat a wide class for nine bytes an object). Arrays of records store only their
// non-null elements, so null runs cost nothing. References are collected as fix-ups and resolved
// once the message end is reached, which is what makes forward references work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/storage/nrbf/NrbfError.h"
#include "engine/storage/nrbf/NrbfValue.h"

namespace engine::nrbf {

class NrbfReader {
public:
    // Containers open at once (a class inside an array inside a class ...). BinaryFormatter writes
    // nested objects by reference, so real streams stay at depth 1 or 2.
    static constexpr size_t kMaxDepth = 64;

    // Throws NrbfError on any fault; never anything else except std::bad_alloc.
    static Graph Read(std::span<const uint8_t> bytes);

private:
    // An open container. A class's member values live in a vector whose buffer stays put when
    // graph_.objects grows (moving a vector keeps its buffer), so the frame points straight at it.
    struct Frame {
        uint32_t object;          // index into graph_.objects
        uint32_t next;            // next slot to fill
        uint32_t count;           // slots in all
        Value* slots;             // a class's members; nullptr for an array
        const MemberType* types;  // a class's declared member types, if the record had them
    };
    struct Fixup {
        uint32_t object;  // the container holding the reference
        uint32_t slot;    // member index, or position in ObjectArray::items
        int32_t id;
        size_t offset;
    };

    explicit NrbfReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    Graph Run();
    void ReadHeader();
    void ReadLibrary(size_t at);
    uint32_t ReadObject(uint8_t record, size_t at);
    uint32_t StartClassObject(int32_t id, size_t at, RecordType type,
                              std::shared_ptr<const ClassInfo> info);
    std::shared_ptr<ClassInfo> ReadClassInfo(bool system, bool withTypes, bool withLibrary,
                                             int32_t& id);
    void ReadPrimitiveElements(PrimitiveArray& array, int32_t length, size_t at);
    void FillOpenContainers();
    void Put(Frame& frame, const Value& value);  // into the next slot
    void AddClass(int32_t id, std::shared_ptr<const ClassInfo> info);
    std::shared_ptr<const ClassInfo> FindClass(int32_t id);
    uint32_t AddObject(int32_t id, size_t at, RecordType record, Object::Data data);
    void PushClassFrame(uint32_t object, size_t at);
    void PushArrayFrame(uint32_t object, uint32_t count, size_t at);
    void Finish();

    // Cursor primitives: each names what it reads so a short stream says what was cut off.
    size_t Remaining() const { return bytes_.size() - pos_; }
    void Need(size_t n, const char* what) const {
        if (Remaining() < n) [[unlikely]]
            ThrowShort(n, what);
    }
    [[noreturn]] void ThrowShort(size_t n, const char* what) const;
    uint8_t U8(const char* what);
    int32_t I32(const char* what);
    int32_t Count(const char* what);  // a non-negative I32
    std::string String(const char* what);
    PrimitiveType ReadPrimitiveType(const char* what);
    BinaryType ReadBinaryType(const char* what);
    uint64_t ReadPrimitiveBits(PrimitiveType type);

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    Graph graph_;
    std::vector<Frame> frames_;
    std::vector<Fixup> fixups_;
    // Class metadata by the id of the object that carried it, for ClassWithId.
    std::vector<std::pair<int32_t, std::shared_ptr<const ClassInfo>>> classes_;
    std::unordered_map<int32_t, std::shared_ptr<const ClassInfo>> classIndex_;
    size_t classSlots_ = 0;
};

}  // namespace engine::nrbf
