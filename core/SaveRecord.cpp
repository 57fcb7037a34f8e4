// Save codec: the member table below is the class declaration; both directions work from it, so
// the written record and the names the reader looks for cannot drift apart.
#include "core/SaveRecord.h"

#include <array>

#include <fmt/format.h>

#include "engine/storage/nrbf/NrbfReader.h"
#include "engine/storage/nrbf/NrbfWriter.h"

namespace Zanfor {

namespace nrbf = engine::nrbf;

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;

// The enumerators index kMembers and the seen flags, so their order has to match the table's. The
// order of the writes in SerializeSave has to match as well, because values go out without names.
// A new member needs an entry here, a table row, a write and a case in ParseSave.
enum Field {
    kVersion,
    kLevelId,
    kBalance,
    kAudioMode,
    kVibrationMode,
    kTutorialMode,
    kUnlockedTables,
    kPlayerStartSize,
    kSushiValue,
    kUnlockedHands,
    kUnlockedSushies,
    kUnlockedBoards,
    kFieldCount
};

// Primitives and arrays also name their element type; the string needs none. A row too many does
// not compile, but a forgotten one leaves the last entry value-initialised without an error.
constexpr nrbf::NrbfWriter::MemberDecl kMembers[kFieldCount] = {
    {"Version", BinaryType::String},
    {"LevelId", BinaryType::Primitive, PrimitiveType::Int32},
    {"Balance", BinaryType::Primitive, PrimitiveType::Int32},
    {"AudioMode", BinaryType::Primitive, PrimitiveType::Int32},
    {"VibrationMode", BinaryType::Primitive, PrimitiveType::Int32},
    {"TutorialMode", BinaryType::Primitive, PrimitiveType::Int32},
    {"unlockedTables", BinaryType::PrimitiveArray, PrimitiveType::Int32},
    {"PlayerStartSize", BinaryType::Primitive, PrimitiveType::Single},
    {"SushiValue", BinaryType::Primitive, PrimitiveType::Int32},
    {"unlockedHands", BinaryType::PrimitiveArray, PrimitiveType::Int32},
    {"unlockedSushies", BinaryType::PrimitiveArray, PrimitiveType::Int32},
    {"unlockedBoards", BinaryType::PrimitiveArray, PrimitiveType::Int32},
};

// Ids are unique within a stream. The root and the library take 1 and 2, so the string and arrays
// are numbered from 3.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

// `position` is where the member stands in the class record; writers that keep our order hit
// on the first compare.
int FieldOf(std::string_view name, size_t position) {
    if (position < kFieldCount && kMembers[position].name == name)
        return static_cast<int>(position);
    // A record with its members in another order still loads, by this search. A name not in the
    // table gives -1, and ParseSave skips that member.
    for (int i = 0; i < kFieldCount; ++i) {
        if (kMembers[i].name == name) return i;
    }
    return -1;
}

// Words the "found" half of an error message: null, the object referred to, or the type of a
// primitive held in the value itself.
std::string Describe(const nrbf::Graph& graph, const nrbf::Value& v) {
    if (v.IsNull()) return "null";
    if (const nrbf::Object* obj = graph.Deref(v)) return obj->Describe();
    return nrbf::PrimitiveTypeName(v.Type()) + " value";
}

// Being noreturn, it lets callers use the checked pointer or value straight after the call. The
// error carries the value's offset in the file.
[[noreturn]] void WrongType(const nrbf::Graph& graph, const nrbf::Value& v, int field,
                            const char* expected) {
    throw nrbf::NrbfError(v.Offset(), fmt::format("member {}: {}", kMembers[field].name, expected),
                          Describe(graph, v));
}

// Arrays already decoded, by object index, so members sharing an array share it after loading.
struct ArrayCache {
    // One slot for each of the four array members. ParseSave rejects a repeated member, so no more
    // than four arrays are ever read.
    std::array<std::pair<uint32_t, SaveArray>, 4> entries{};
    size_t count = 0;
};

// Null stays null and is not turned into an empty array. The type is checked before the cache is
// searched. If unlockedTables and unlockedHands refer to the same object, both receive the same
// vector, and a change through one shows in the other.
SaveArray ReadArray(const nrbf::Graph& graph, const nrbf::Value& v, int field, ArrayCache& cache) {
    if (v.IsNull()) return nullptr;
    const nrbf::Object* obj = graph.Deref(v);
    const nrbf::PrimitiveArray* array = obj ? obj->AsPrimitiveArray() : nullptr;
    if (array == nullptr || array->elementType != PrimitiveType::Int32) {
        WrongType(graph, v, field, "an Int32 array or null");
    }
    for (size_t i = 0; i < cache.count; ++i) {
        if (cache.entries[i].first == v.ObjectIndex()) return cache.entries[i].second;
    }
    // The vector gets its full size first, because the copy writes straight into its storage.
    auto out = std::make_shared<std::vector<int32_t>>(array->Size());
    array->CopyInt32s(out->data());
    if (cache.count < cache.entries.size()) cache.entries[cache.count++] = {v.ObjectIndex(), out};
    return out;
}

// Header, library and class record are the same in every save; encode them once.
const std::vector<uint8_t>& RecordHead() {
    static const std::vector<uint8_t> head = [] {
        nrbf::NrbfWriter w;
        // The header names the root by id, so the class record has to carry the same one. The
        // library record comes before the class that refers to it.
        w.Header(kRootId);
        w.Library(kLibraryId, kSaveLibraryName);
        w.ClassWithMembersAndTypes(kRootId, kSaveClassName, kMembers, kLibraryId);
        return w.Take();
    }();
    return head;
}

}  // namespace

// Writes the fixed head, then the twelve member values in table order, then the contents of the
// arrays, then the end mark. The string stands inline among the members, while an array member is
// only a reference to a record that follows the class.
std::vector<uint8_t> SerializeSave(const Save& save) {
    const std::vector<uint8_t>& head = RecordHead();
    // The 64 covers the fixed part: seven 4-byte numbers (28), four references of 5 bytes (20),
    // the string's tag, id and short length (6) and the end mark (1), 55 in all. An array adds 10
    // bytes of record header and 4 an element, so six elements take 34. A shared array is counted
    // more than once, which only makes the estimate larger.
    size_t estimate = head.size() + 64;
    for (const SaveArray* a :
         {&save.unlockedTables, &save.unlockedHands, &save.unlockedSushies, &save.unlockedBoards}) {
        if (*a) estimate += 10 + (*a)->size() * 4;
    }
    if (save.Version) estimate += save.Version->size();

    nrbf::NrbfWriter w(estimate);
    w.Raw(head);

    // Ids go out in order of first reference, the way BinaryFormatter numbers them.
    int32_t nextId = kLibraryId + 1;
    // Arrays are matched by address, not content: two equal but separate vectors are written as
    // two records.
    std::array<std::pair<const std::vector<int32_t>*, int32_t>, 4> arrays{};
    size_t arrayCount = 0;
    auto reference = [&](const SaveArray& a) {
        if (!a) {
            w.Null();
            return;
        }
        for (size_t i = 0; i < arrayCount; ++i) {
            if (arrays[i].first == a.get()) {
                w.Reference(arrays[i].second);
                return;
            }
        }
        // With a version present it takes id 3 and unlockedTables 4. If unlockedHands shares that
        // vector it refers to 4 again, and the next new array gets 5. Without a version the arrays
        // start at 3.
        arrays[arrayCount++] = {a.get(), nextId};
        w.Reference(nextId++);
    };

    if (save.Version) {
        w.String(nextId++, *save.Version);
    } else {
        w.Null();
    }
    w.Int32(save.LevelId);
    w.Int32(save.Balance);
    w.Int32(save.AudioMode);
    w.Int32(save.VibrationMode);
    w.Int32(save.TutorialMode);
    reference(save.unlockedTables);
    w.Single(save.PlayerStartSize);
    w.Int32(save.SushiValue);
    reference(save.unlockedHands);
    reference(save.unlockedSushies);
    reference(save.unlockedBoards);
    // Each distinct array is written once, under the id its members already refer to; without
    // this, those references would point at nothing.
    for (size_t i = 0; i < arrayCount; ++i)
        w.ArraySinglePrimitive(arrays[i].second, *arrays[i].first);
    w.MessageEnd();
    return w.Take();
}

// Members are matched by name, and one that is absent keeps the value a new Save starts with. A
// wrong root class, a repeated member or a wrong type throws NrbfError. Ranges are not checked
// here; SaveLoadManager::CheckStoredValues does that afterwards.
Save ParseSave(std::span<const uint8_t> bytes) {
    const nrbf::Graph graph = nrbf::NrbfReader::Read(bytes);
    const nrbf::Object& root = graph.Root();
    const nrbf::ClassObject* cls = root.AsClass();
    if (cls == nullptr || cls->info->name != kSaveClassName) {
        throw nrbf::NrbfError(root.offset, fmt::format("a root object of class {}", kSaveClassName),
                              root.Describe());
    }

    Save save;
    std::array<bool, kFieldCount> seen{};
    ArrayCache arrays;
    for (size_t i = 0; i < cls->members.size(); ++i) {
        const int field = FieldOf(cls->info->memberNames[i], i);
        if (field < 0) continue;
        const nrbf::Value& v = cls->members[i];
        // Without this check the later of two values would silently win.
        if (seen[field]) {
            throw nrbf::NrbfError(v.Offset(), fmt::format("member {} once", kMembers[field].name),
                                  "it twice");
        }
        seen[field] = true;
        switch (field) {
            case kVersion: {
                // A null version is no error and gives the same result as a record without the
                // member.
                if (v.IsNull()) break;
                const nrbf::Object* obj = graph.Deref(v);
                const nrbf::StringObject* str = obj ? obj->AsString() : nullptr;
                if (str == nullptr) WrongType(graph, v, field, "a string or null");
                save.Version = str->text;
                break;
            }
            case kPlayerStartSize:
                // Types have to match exactly: an Int32 here is refused, not converted.
                if (!v.Is(PrimitiveType::Single)) WrongType(graph, v, field, "a Single value");
                save.PlayerStartSize = v.AsSingle();
                break;
            case kUnlockedTables:
                save.unlockedTables = ReadArray(graph, v, field, arrays);
                break;
            case kUnlockedHands:
                save.unlockedHands = ReadArray(graph, v, field, arrays);
                break;
            case kUnlockedSushies:
                save.unlockedSushies = ReadArray(graph, v, field, arrays);
                break;
            case kUnlockedBoards:
                save.unlockedBoards = ReadArray(graph, v, field, arrays);
                break;
            // The six Int32 members share one type check before the inner switch stores the value.
            default: {
                if (!v.Is(PrimitiveType::Int32)) WrongType(graph, v, field, "an Int32 value");
                const int32_t x = v.AsInt32();
                switch (field) {
                    case kLevelId:
                        save.LevelId = x;
                        break;
                    case kBalance:
                        save.Balance = x;
                        break;
                    case kAudioMode:
                        save.AudioMode = x;
                        break;
                    case kVibrationMode:
                        save.VibrationMode = x;
                        break;
                    case kTutorialMode:
                        save.TutorialMode = x;
                        break;
                    case kSushiValue:
                        save.SushiValue = x;
                        break;
                    // An Int32 member added to the table without a case above would pass the type
                    // check and be dropped here without an error.
                    default:
                        break;
                }
                break;
            }
        }
    }
    return save;
}

}  // namespace Zanfor
