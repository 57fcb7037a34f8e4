/*
 * Feeds hand-built byte streams in .NET's binary serialization format to NrbfReader and checks the
 * Graph it returns or the NrbfError it throws. NrbfTestStream appends records and raw fields to a
 * byte vector, so a test controls each byte and can note the offset where a fault begins. One rich
 * stream serves both as the accepted example and as the base for truncating and altering bytes.
 * The other tests cover primitive values, long runs of nulls, damaged input and the nesting limit.
 */
#include "engine/storage/nrbf/NrbfReader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/storage/NrbfTestStream.h"

namespace {

using namespace engine::nrbf;
namespace nrbf = engine::nrbf;
using nrbf_test::NrbfTestStream;

// One stream with every record kind the reader accepts, as a writer other than ours might lay
// it out: an inline library record, a member whose library comes later, forward and backward
// references, one array referenced twice, nested inline objects, metadata reuse.
std::vector<uint8_t> RichStream() {
    // Member values follow their class record in declaration order, so the sequence of calls here
    // is part of the format. Moving one shifts the meaning of everything after it.
    NrbfTestStream s;
    s.Header(1).Library(2, "Game");
    s.ClassHead(5, 1, "T.Root",
                {"name", "again", "later", "arr", "arr2", "bin", "pair", "objs", "names", "list"});
    // One type code per member, in the order of the names: three strings, three primitive arrays,
    // a class, an object array, a string array and a system class.
    s.U8s({1, 1, 1, 7, 7, 7, 4, 5, 6, 3});
    // Only some type codes carry extra data: the element type for each primitive array, name and
    // library for the class, name alone for the system class. The string and the two other array
    // members add nothing.
    s.U8s({8, 8, 8}).Str("T.Pair").I32(3).Str("System.Collections.Generic.List`1[[System.Int32]]");
    s.I32(2);
    // The first six member values. Object 3 is defined in place and then referred to; objects 4, 5
    // and 6 are defined further down.
    s.String(3, "hello").Ref(3).Ref(4).Ref(5).Ref(5).Ref(6);
    // The library record sits between two member values and does not use up a member. The type
    // data above already named library 3.
    s.Library(3, "Other");
    s.ClassHead(5, 7, "T.Pair", {"a", "b"}).U8s({4, 4}).Str("T.Point").I32(3).Str("T.Point").I32(3);
    s.I32(3);
    s.ClassHead(5, 8, "T.Point", {"x", "y"}).U8s({0, 0, 8, 8}).I32(3).I32(1).I32(2);
    // Object 9 takes names and types from object 8, so only its two values follow: x = 3 and y =
    // 4.
    s.U8(1).I32(9).I32(8).I32(3).I32(4);
    // Back in the root after the nested pair: these fill its last three members, objs, names and
    // list.
    s.Ref(10).Ref(11).Ref(12);
    s.String(4, "later");
    s.Int32Array(5, {1, -2, 3});
    // The general array record: id 6, single-dimensional, rank 1, length 2, primitive elements of
    // Int32, then the values 7 and 8.
    s.U8(7).I32(6).U8(0).I32(1).I32(2).U8(0).U8(8).I32(7).I32(8);
    s.U8(16).I32(10).I32(6);
    // The six elements are spread over five records, since the null run counts for two: an Int64,
    // two nulls, a reference, and on the next lines a Char and a decimal.
    s.U8(8).U8(9).I64(-5).U8(13).U8(2).Ref(3);
    s.U8(8).U8(3).U8s({0xE2, 0x82, 0xAC});
    s.U8(8).U8(5).Str("1.25");
    s.U8(17).I32(11).I32(3).String(13, "x").Null().Ref(13);
    s.ClassHead(4, 12, "System.Collections.Generic.List`1[[System.Int32]]",
                {"_items", "_size", "_version"});
    // A system class carries no library id, so the member values start right after the type data.
    // The array behind the list has four slots, of which _size says two are in use.
    s.U8s({7, 0, 0, 8, 8, 8}).Ref(14).I32(2).I32(0);
    s.Int32Array(14, {5, 6, 0, 0});
    // This record form has no type data, so each primitive value must bring its own type code,
    // here Int32 for 77.
    s.ClassHead(3, 15, "T.Loose", {"n", "s"}).I32(2).U8(8).U8(8).I32(77).String(16, "loose");
    s.End();
    return s.bytes;
}

// Follows a member's reference to its object. A missing member or a value that leads to no object
// is recorded as a failure, and a static empty object is returned so that the reference stays
// valid. On success the result belongs to the graph and must not outlive it.
const nrbf::Object& Target(const Graph& g, const Value* v) {
    EXPECT_NE(v, nullptr);
    const nrbf::Object* obj = v ? g.Deref(*v) : nullptr;
    EXPECT_NE(obj, nullptr);
    static const nrbf::Object empty;
    return obj ? *obj : empty;
}

TEST(NrbfReader, ReadsAGraphOfEveryRecordKind) {
    // The input is a temporary that is gone after this line, so all that is read below must be
    // held by the graph.
    const Graph g = NrbfReader::Read(RichStream());
    const ClassObject* root = g.Root().AsClass();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->info->name, "T.Root");
    EXPECT_EQ(g.FindLibrary(root->info->libraryId)->name, "Game");

    // Strings: inline, referenced backward (the same object), referenced forward.
    EXPECT_EQ(Target(g, root->Member("name")).AsString()->text, "hello");
    // Equal indices show that both members lead to one object, not to two copies of the text.
    EXPECT_EQ(root->Member("again")->ObjectIndex(), root->Member("name")->ObjectIndex());
    EXPECT_EQ(Target(g, root->Member("later")).AsString()->text, "later");

    // One primitive array under two members, and a BinaryArray of Int32 read as the same kind.
    EXPECT_EQ(root->Member("arr")->ObjectIndex(), root->Member("arr2")->ObjectIndex());
    const PrimitiveArray* arr = Target(g, root->Member("arr")).AsPrimitiveArray();
    ASSERT_NE(arr, nullptr);
    ASSERT_EQ(arr->Size(), 3u);
    EXPECT_EQ(arr->Int32At(1), -2);
    const PrimitiveArray* bin = Target(g, root->Member("bin")).AsPrimitiveArray();
    ASSERT_NE(bin, nullptr);
    EXPECT_EQ(bin->elementType, PrimitiveType::Int32);
    ASSERT_EQ(bin->Size(), 2u);
    EXPECT_EQ(bin->Int32At(0), 7);
    EXPECT_EQ(bin->Int32At(1), 8);

    // Nested inline objects; the second point borrows the first one's metadata.
    const ClassObject* pair = Target(g, root->Member("pair")).AsClass();
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(g.FindLibrary(pair->info->libraryId)->name, "Other");
    // The object keeps the kind of record it came from, which tells a point with borrowed metadata
    // from one that declared its own.
    const nrbf::Object& b = Target(g, pair->Member("b"));
    EXPECT_EQ(b.record, RecordType::ClassWithId);
    const ClassObject* p1 = Target(g, pair->Member("a")).AsClass();
    const ClassObject* p2 = b.AsClass();
    ASSERT_TRUE(p1 && p2);
    // Compares pointers: both points share a single class description.
    EXPECT_EQ(p2->info, p1->info);
    EXPECT_EQ(p1->Member("y")->AsInt32(), 2);
    EXPECT_EQ(p2->Member("x")->AsInt32(), 3);
    EXPECT_EQ(p2->Member("y")->AsInt32(), 4);

    const ObjectArray* objs = Target(g, root->Member("objs")).AsObjectArray();
    ASSERT_NE(objs, nullptr);
    // The length counts elements, not records, so the run of two nulls takes indices 1 and 2 and
    // the reference lands at 3.
    EXPECT_EQ(objs->length, 6u);
    EXPECT_TRUE(objs->At(0).Is(PrimitiveType::Int64));
    EXPECT_EQ(objs->At(0).AsInt64(), -5);
    EXPECT_TRUE(objs->At(1).IsNull());
    EXPECT_TRUE(objs->At(2).IsNull());
    EXPECT_EQ(g.Deref(objs->At(3))->AsString()->text, "hello");
    // A Char is stored as its decoded UTF-16 unit: the three bytes E2 82 AC give 0x20AC.
    EXPECT_EQ(objs->At(4).Bits(), 0x20ACu);
    // A decimal does not keep its value in the bits; they are an index into the graph's list of
    // decimal texts.
    EXPECT_EQ(g.decimals[objs->At(5).Bits()], "1.25");

    const ObjectArray* names = Target(g, root->Member("names")).AsObjectArray();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->elementType, BinaryType::String);
    EXPECT_TRUE(names->At(1).IsNull());
    EXPECT_EQ(names->At(0).ObjectIndex(), names->At(2).ObjectIndex());

    const ClassObject* list = Target(g, root->Member("list")).AsClass();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->info->system);
    EXPECT_EQ(list->Member("_size")->AsInt32(), 2);
    EXPECT_EQ(Target(g, list->Member("_items")).AsPrimitiveArray()->Int32At(1), 6);

    // A top-level object nobody references, with typed values in place of type information.
    const ClassObject* loose = g.Find(15)->AsClass();
    ASSERT_NE(loose, nullptr);
    EXPECT_TRUE(loose->info->memberTypes.empty());
    EXPECT_TRUE(loose->Member("n")->Is(PrimitiveType::Int32));
    EXPECT_EQ(loose->Member("n")->AsInt32(), 77);
}

TEST(NrbfReader, ReadsEveryPrimitiveTypeUntypedAndTyped) {
    // The bytes as they stand in the stream, least significant first for numbers, and the 64 bits
    // the reader should store for them.
    struct Case {
        PrimitiveType type;
        std::vector<uint8_t> wire;
        uint64_t bits;
    };
    // Signed integers are widened with their sign, so the Int16 bytes FE FF become -2 in 64 bits.
    // A Single keeps its 32-bit pattern with zeros above, and a DateTime keeps its raw eight
    // bytes.
    const std::vector<Case> cases = {
        {PrimitiveType::Boolean, {1}, 1},
        {PrimitiveType::Byte, {0xFE}, 254},
        {PrimitiveType::Char, {0xC3, 0xA9}, 0xE9},
        {PrimitiveType::Double, {0, 0, 0, 0, 0, 0, 4, 0x40}, std::bit_cast<uint64_t>(2.5)},
        {PrimitiveType::Int16, {0xFE, 0xFF}, static_cast<uint64_t>(int64_t{-2})},
        {PrimitiveType::Int32, {0xF9, 0xFF, 0xFF, 0xFF}, static_cast<uint64_t>(int64_t{-7})},
        {PrimitiveType::Int64,
         {0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         static_cast<uint64_t>(int64_t{-5})},
        {PrimitiveType::SByte, {0x80}, static_cast<uint64_t>(int64_t{-128})},
        {PrimitiveType::Single, {0, 0, 0xC0, 0x3F}, std::bit_cast<uint32_t>(1.5f)},
        {PrimitiveType::TimeSpan,
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         static_cast<uint64_t>(int64_t{-1})},
        {PrimitiveType::DateTime, {1, 2, 3, 4, 5, 6, 7, 0x88}, 0x8807060504030201u},
        {PrimitiveType::UInt16, {0xFF, 0xFF}, 0xFFFFu},
        {PrimitiveType::UInt32, {0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFFu},
        {PrimitiveType::UInt64,
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         std::numeric_limits<uint64_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PrimitiveTypeName(c.type));
        const auto code = static_cast<uint8_t>(c.type);
        // As a member declared with that type, as a typed value, and as an array element.
        NrbfTestStream s;
        s.Header(1).Library(2, "L");
        // Type code 0 marks a primitive member and the next byte says which; the value then
        // follows without a type code of its own.
        s.ClassHead(5, 1, "T", {"v"}).U8s({0, code}).I32(2);
        s.bytes.insert(s.bytes.end(), c.wire.begin(), c.wire.end());
        // Here the class has no type data, so the value is preceded by 8, for a typed primitive,
        // and its type code.
        s.ClassHead(3, 3, "U", {"v"}).I32(2).U8s({8, code});
        s.bytes.insert(s.bytes.end(), c.wire.begin(), c.wire.end());
        s.U8(15).I32(4).I32(2).U8(code);
        s.bytes.insert(s.bytes.end(), c.wire.begin(), c.wire.end());
        s.bytes.insert(s.bytes.end(), c.wire.begin(), c.wire.end());
        s.End();
        const Graph g = NrbfReader::Read(s.bytes);
        const Value* untyped = g.Root().AsClass()->Member("v");
        EXPECT_TRUE(untyped->Is(c.type));
        EXPECT_EQ(untyped->Bits(), c.bits);
        const Value* typed = g.Find(3)->AsClass()->Member("v");
        EXPECT_TRUE(typed->Is(c.type));
        EXPECT_EQ(typed->Bits(), c.bits);
        const PrimitiveArray* array = g.Find(4)->AsPrimitiveArray();
        ASSERT_EQ(array->Size(), 2u);
        // Checking the second element also proves that the reader stepped over the first by the
        // right width, which for this Char is two bytes.
        EXPECT_EQ(array->At(1).Bits(), c.bits);
    }
}

TEST(NrbfReader, NullRunsStandForElementsWithoutCostingMemory) {
    // Two billion elements in fifteen bytes: the array must not be materialised.
    NrbfTestStream s;
    s.Header(1).U8(16).I32(1).I32(std::numeric_limits<int32_t>::max());
    // The null run covers indices 0 to 2147483645 and leaves exactly one slot, the last, for the
    // typed Int32 42.
    s.U8(14).I32(std::numeric_limits<int32_t>::max() - 1).U8(8).U8(8).I32(42).End();
    const Graph g = NrbfReader::Read(s.bytes);
    const ObjectArray* a = g.Root().AsObjectArray();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->length, static_cast<uint32_t>(std::numeric_limits<int32_t>::max()));
    // Only the element that is not null is stored; At answers null for an index without a stored
    // item.
    EXPECT_EQ(a->items.size(), 1u);
    EXPECT_TRUE(a->At(12345).IsNull());
    EXPECT_EQ(a->At(a->length - 1).AsInt32(), 42);
}

TEST(NrbfReader, RejectsDamageNamingOffsetAndExpectation) {
    // Each build function writes a damaged stream and sets offset to the byte the error must name.
    // The expected text is only a fragment of the message.
    struct Case {
        const char* name;
        std::function<void(NrbfTestStream&, size_t& offset)> build;
        const char* expected;
    };
    auto header = [](NrbfTestStream& s) { s.Header(1).Library(2, "L"); };
    const std::vector<Case> cases = {
        {"not a stream header",
         [](NrbfTestStream& s, size_t& at) {
             at = 0;
             s.U8(5).I32(1);
         },
         "SerializedStreamHeader"},
        {"format version 2.0",
         [](NrbfTestStream& s, size_t& at) {
             s.U8(0).I32(1).I32(-1);
             // The header's type byte and two ids come first, so the version starts at offset 9.
             at = s.bytes.size();
             s.I32(2).I32(0).End();
         },
         "format version 1.0"},
        {"length prefix with a sixth byte",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.U8(6).I32(3);
             // Each prefix byte holds seven bits and a flag that another follows, so five bytes
             // are enough for a 32-bit length. The error names the start of the prefix, not its
             // sixth byte.
             at = s.bytes.size();
             s.U8s({0x80, 0x80, 0x80, 0x80, 0x80, 0x01});
         },
         "at most 5 bytes"},
        {"string longer than the stream",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.U8(6).I32(3);
             at = s.bytes.size();
             s.U8(50).U8s({'a', 'b', 'c'});
         },
         "fits in the 3 bytes left"},
        {"malformed UTF-8",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.U8(6).I32(3).U8(3).U8('a');
             // C3 opens a two-byte sequence, but 28 cannot continue it. The offset is that of the
             // bad sequence, not of the string.
             at = s.bytes.size();
             s.U8s({0xC3, 0x28}).End();
         },
         "UTF-8"},
        {"surrogate encoded as UTF-8",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.U8(6).I32(3).U8(3);
             at = s.bytes.size();
             // These bytes would decode to 0xD800, a surrogate, which UTF-8 does not allow.
             s.U8s({0xED, 0xA0, 0x80}).End();
         },
         "UTF-8"},
        {"member count beyond the stream",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.U8(5).I32(1).Str("X");
             at = s.bytes.size();
             // The error must name the count itself, not the place where names run out, so an
             // impossible count is refused before names are read.
             s.I32(std::numeric_limits<int32_t>::max()).Str("a");
         },
         "member count"},
        {"negative member count",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.U8(3).I32(1).Str("X");
             at = s.bytes.size();
             s.I32(-1);
         },
         "not negative"},
        {"primitive array longer than the stream",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.U8(15).I32(1);
             at = s.bytes.size();
             s.I32(std::numeric_limits<int32_t>::max()).U8(8).I32(0).End();
         },
         "array length"},
        {"primitive type 4",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.U8(15).I32(1).I32(1);
             at = s.bytes.size();
             s.U8(4).I32(0).End();
         },
         "primitive type"},
        {"String as a typed value",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.ClassHead(3, 1, "X", {"a"}).I32(2).U8(8);
             at = s.bytes.size();
             s.U8(18).Str("s").End();
         },
         "primitive type"},
        {"unknown record as a member value",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.ClassHead(3, 1, "X", {"a"}).I32(2);
             at = s.bytes.size();
             s.U8(0x30).End();
         },
         "member or element record"},
        {"message end inside an object",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             // The null fills a, so the reader still needs a value for b when the end record
             // arrives.
             s.ClassHead(3, 1, "X", {"a", "b"}).I32(2).Null();
             at = s.bytes.size();
             s.End();
         },
         "member or element record"},
        {"method call record",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             at = s.bytes.size();
             s.U8(21).I32(0);
         },
         "top-level record"},
        {"reference to no object",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.ClassHead(3, 1, "X", {"a"}).I32(2);
             // Forward references are legal, so this one can be judged only after the whole stream
             // is read; the error still has to name where the reference stands.
             at = s.bytes.size();
             s.Ref(99).End();
         },
         "reference to an object"},
        {"object id used twice",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.String(1, "a");
             // The id follows the one-byte record type, hence the + 1.
             at = s.bytes.size() + 1;
             s.String(1, "b").End();
         },
         "object id not used before"},
        {"zero object id",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             at = s.bytes.size() + 1;
             s.String(0, "a").End();
         },
         "nonzero object id"},
        {"class of an undeclared library",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             // Unlike the id cases above, the offset here is the start of the class record, not
             // the library id field.
             at = s.bytes.size();
             s.ClassHead(3, 1, "X", {}).I32(7).End();
         },
         "library id"},
        {"library id used twice",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             at = s.bytes.size() + 1;
             s.Library(2, "again").String(1, "a").End();
         },
         "library id not used before"},
        {"metadata of no earlier class",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.U8(1).I32(1);
             at = s.bytes.size();
             s.I32(5).End();
         },
         "earlier class record"},
        {"null run longer than the members left",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.ClassHead(3, 1, "X", {"a", "b"}).I32(2).U8(13);
             at = s.bytes.size();
             // The allowed range depends on what is left to fill: two members remain, so a run may
             // cover one or two.
             s.U8(3).End();
         },
         "null count from 1 to 2"},
        {"empty null run",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.ClassHead(3, 1, "X", {"a"}).I32(2).U8(14);
             at = s.bytes.size();
             // This run has a four-byte count. Zero is refused because a run must fill at least
             // one slot.
             s.I32(0).End();
         },
         "null count from 1 to 1"},
        {"bytes after the message end",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.String(1, "a").End();
             at = s.bytes.size();
             s.U8(0);
         },
         "end of the stream"},
        {"no message end",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.String(1, "a");
             at = s.bytes.size();
         },
         "a record"},
        {"root id naming no object",
         [](NrbfTestStream& s, size_t& at) {
             // The root id comes right after the header's type byte. Whether object 5 exists is
             // known only once all records are read.
             at = 1;
             s.Header(5).String(1, "a").End();
         },
         "root id"},
        {"two-dimensional array",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.U8(7).I32(1).U8(2);
             at = s.bytes.size();
             s.I32(2).I32(1).I32(1).U8(0).U8(8).I32(0).End();
         },
         "rank 1"},
        {"array with a lower bound",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.U8(7).I32(1).U8(3).I32(1).I32(1);
             // The offset is taken after the length because this array kind adds a lower bound
             // there, here 5.
             at = s.bytes.size();
             s.I32(5).U8(0).U8(8).I32(0).End();
         },
         "lower bound of 0"},
        {"binary type 9",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.ClassHead(5, 1, "X", {"a"});
             at = s.bytes.size();
             s.U8(9).I32(2).End();
         },
         "binary type"},
        {"Char that is not UTF-8",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.ClassHead(5, 1, "X", {"c"}).U8s({0, 3}).I32(2);
             at = s.bytes.size();
             s.U8(0xFF).End();
         },
         "Char value"},
        {"a wide class repeated by ClassWithId",
         [&](NrbfTestStream& s, size_t& at) {
             header(s);
             s.U8(3).I32(1).Str("W").I32(200);
             for (int i = 0; i < 200; ++i) s.Str("m");
             // One null run fills all 200 members, so a repeated class costs 11 bytes in the
             // stream but 200 slots in memory.
             s.I32(2).U8(13).U8(200);
             std::vector<size_t> starts;
             for (int id = 2; id < 200; ++id) {
                 starts.push_back(s.bytes.size());
                 s.U8(1).I32(id).I32(1).U8(13).U8(200);
             }
             s.End();
             // The first copy whose member slots outnumber the stream's bytes is refused.
             for (size_t k = 0; k < starts.size(); ++k) {
                 // The class itself and copies 0 to k make k + 2 objects. The finished stream has
                 // 2620 bytes: 13 objects need 2600 slots and pass, while 14 need 2800, so the
                 // copy with id 14 is refused. The search runs after End because the limit uses
                 // the final size.
                 if (200 * (k + 2) > s.bytes.size()) {
                     at = starts[k];
                     break;
                 }
             }
         },
         "no more class members than the stream has bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NrbfTestStream s;
        size_t offset = 0;
        c.build(s, offset);
        try {
            NrbfReader::Read(s.bytes);
            // This failure is not fatal, so the remaining cases still run. An exception of another
            // type is not caught here and fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const NrbfError& e) {
            EXPECT_EQ(e.Offset(), offset) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(NrbfReader, NestingIsBoundedWithoutRecursion) {
    // Arrays of one element, each holding the next; the innermost holds a null.
    auto nested = [](size_t depth) {
        NrbfTestStream s;
        s.Header(1);
        for (size_t i = 0; i < depth; ++i) {
            // Each level takes 9 bytes: a type byte, an id and a length of 1. Ids start at 1
            // because 0 is refused and the header names 1 as the root.
            s.U8(16).I32(static_cast<int32_t>(i + 1)).I32(1);
        }
        // One null ends every level, since filling the innermost array also completes each array
        // around it.
        s.Null().End();
        return s.bytes;
    };
    EXPECT_NO_THROW(NrbfReader::Read(nested(NrbfReader::kMaxDepth)));
    for (size_t depth : {NrbfReader::kMaxDepth + 1, size_t{200000}}) {
        SCOPED_TRACE(depth);
        const std::vector<uint8_t> bytes = nested(depth);
        // After the 17-byte header, kMaxDepth arrays of 9 bytes are accepted, and the next one
        // starts here. The offset is the same for both depths, so reading must stop at the first
        // array over the limit.
        const size_t firstTooDeep = 17 + NrbfReader::kMaxDepth * 9;
        try {
            NrbfReader::Read(bytes);
            ADD_FAILURE() << "accepted";
        } catch (const NrbfError& e) {
            EXPECT_EQ(e.Offset(), firstTooDeep) << e.what();
        }
    }
}

TEST(NrbfReader, EveryTruncationAndByteChangeIsAnErrorOrAGraph) {
    const std::vector<uint8_t> good = RichStream();
    ASSERT_NO_THROW(NrbfReader::Read(good));
    // The range includes the stream that lacks only its last byte, the end record, so even
    // complete objects are refused without it.
    for (size_t n = 0; n < good.size(); ++n) {
        EXPECT_THROW(NrbfReader::Read(std::span(good.data(), n)), NrbfError) << "length " << n;
    }
    std::vector<uint8_t> bytes = good;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Sets the byte to both extremes, flips its lowest and highest bit, and adds one, with
        // 0xFF wrapping to 0. A change may equal the original byte, in which case the stream is
        // still valid.
        for (uint8_t change : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t(good[i] ^ 0x01),
                               uint8_t(good[i] ^ 0x80), uint8_t(good[i] + 1)}) {
            bytes[i] = change;
            try {
                // The result is ignored because an altered byte may still form a valid graph. Only
                // an NrbfError is caught, so any other exception fails the test.
                NrbfReader::Read(bytes);
            } catch (const NrbfError&) {
            }
        }
        // Restores the byte so that each trial differs from the valid stream in one place only.
        bytes[i] = good[i];
    }
}

}  // namespace
