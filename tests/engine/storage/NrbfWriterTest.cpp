/*
 * Builds small streams with NrbfWriter and checks them in two ways: the string length prefix
 * against exact bytes, and whole records by handing the bytes to NrbfReader. The writer takes a
 * stream as a sequence of calls, so the order of calls is the order of records: header first, then
 * the library a class refers to, the class, its member values, and the end marker.
 */
#include "engine/storage/nrbf/NrbfWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/nrbf/NrbfReader.h"

namespace {

using namespace engine::nrbf;

TEST(NrbfWriter, LengthPrefixGrowsSevenBitsAByte) {
    struct Case {
        size_t length;
        std::vector<uint8_t> prefix;
    };
    // Lengths sit on both sides of each change in prefix size. For 300, the low seven bits are
    // 0x2C; with the continuation bit set they become 0xAC, and 300 >> 7 leaves 0x02.
    const std::vector<Case> cases = {
        {0, {0x00}},         {127, {0x7F}},         {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}}, {16383, {0xFF, 0x7F}}, {16384, {0x80, 0x80, 0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'k');
        NrbfWriter w;
        w.Header(1);
        w.String(1, text);
        w.MessageEnd();
        const std::vector<uint8_t>& bytes = w.Bytes();
        // Header (17), record type, object id, then the prefix.
        ASSERT_EQ(bytes.size(), 17 + 5 + c.prefix.size() + c.length + 1);
        // The size assertion has to stop the test first: on a shorter buffer these iterators would
        // run past its end.
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 22, bytes.begin() + 22 + c.prefix.size()),
                  c.prefix);
        EXPECT_EQ(NrbfReader::Read(bytes).Root().AsString()->text, text);
    }
}

TEST(NrbfWriter, ClassRecordTypeInformationReadsBack) {
    const NrbfWriter::MemberDecl members[] = {
        {"n", BinaryType::Primitive, PrimitiveType::Single},
        {"s", BinaryType::String},
        {"o", BinaryType::Object},
        {"sys", BinaryType::SystemClass, PrimitiveType::None, "System.Version"},
        {"cls", BinaryType::Class, PrimitiveType::None, "Zanfor.Other", 2},
        {"a", BinaryType::PrimitiveArray, PrimitiveType::Int32},
    };
    NrbfWriter w;
    w.Header(1);
    w.Library(2, "Game");
    // The last argument is the id given to Library just before. The values that follow must come
    // in the order of the member list, one for each of the six.
    w.ClassWithMembersAndTypes(1, "Zanfor.Thing", members, 2);
    w.Single(-0.5f);
    w.String(3, "x");
    w.Reference(3);
    w.Null();
    w.Null();
    // A forward reference: array 4 is written after the class is complete, so the reader can
    // resolve it only once the later record is in.
    w.Reference(4);
    w.ArraySinglePrimitive(4, std::vector<int32_t>{-1, 2});
    w.MessageEnd();

    const Graph g = NrbfReader::Read(w.Bytes());
    const ClassObject* c = g.Root().AsClass();
    ASSERT_NE(c, nullptr);
    const ClassInfo& info = *c->info;
    ASSERT_EQ(info.memberTypes.size(), 6u);
    EXPECT_EQ(info.memberTypes[0].primitive, PrimitiveType::Single);
    EXPECT_EQ(info.memberTypes[3].binaryType, BinaryType::SystemClass);
    EXPECT_EQ(info.memberTypes[3].className, "System.Version");
    EXPECT_EQ(info.memberTypes[4].className, "Zanfor.Other");
    EXPECT_EQ(info.memberTypes[4].libraryId, 2);
    EXPECT_EQ(info.memberTypes[5].binaryType, BinaryType::PrimitiveArray);
    EXPECT_EQ(c->Member("n")->AsSingle(), -0.5f);
    // "s" holds string 3 inline and "o" refers back to id 3, so both must lead to one object and
    // not to two equal copies.
    EXPECT_EQ(c->Member("o")->ObjectIndex(), c->Member("s")->ObjectIndex());
    EXPECT_TRUE(c->Member("cls")->IsNull());
    EXPECT_EQ(g.Deref(*c->Member("a"))->AsPrimitiveArray()->Int32At(0), -1);
}

}  // namespace
