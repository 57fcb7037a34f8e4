/*
 * Checks the binary form of the save record in both directions. Saves go through SerializeSave and
 * ParseSave and must come back equal, and one output is compared byte for byte with a stream put
 * together record by record. Other hand-built streams hold shapes the serializer does not produce:
 * some must parse to a given Save, others must be refused with the right offset and wording. The
 * last test damages a good file throughout and accepts no exception type but NrbfError.
 */
#include "core/SaveRecord.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/storage/nrbf/NrbfReader.h"
#include "tests/engine/storage/NrbfTestStream.h"
#include "tests/support/SampleSaves.h"

namespace {

using engine::nrbf::NrbfError;
using nrbf_test::NrbfTestStream;
using Zanfor::ParseSave;
using Zanfor::Save;
using Zanfor::SaveArray;
using Zanfor::SerializeSave;

// Makes a new array on each call, so two results are never the same object even when equal.
// Ints({}) is an empty array, which is not the same as a null one.
SaveArray Ints(std::vector<int32_t> v) {
    return std::make_shared<std::vector<int32_t>>(std::move(v));
}

SaveArray Items(int every) {
    return test::UnlockedEvery(every);
}
Save Midgame() {
    return test::MidgameSave();
}

void ExpectArray(const SaveArray& actual, const SaveArray& expected, const char* name) {
    SCOPED_TRACE(name);
    // Null and empty must not be mixed up. The fatal check leaves this helper before a null
    // pointer could be read, and the caller goes on with the next member.
    ASSERT_EQ(actual == nullptr, expected == nullptr);
    if (expected) {
        EXPECT_EQ(*actual, *expected);
    }
}

void ExpectSameSave(const Save& actual, const Save& expected) {
    EXPECT_EQ(actual.Version, expected.Version);
    EXPECT_EQ(actual.LevelId, expected.LevelId);
    EXPECT_EQ(actual.Balance, expected.Balance);
    EXPECT_EQ(actual.AudioMode, expected.AudioMode);
    EXPECT_EQ(actual.VibrationMode, expected.VibrationMode);
    EXPECT_EQ(actual.TutorialMode, expected.TutorialMode);
    ExpectArray(actual.unlockedTables, expected.unlockedTables, "unlockedTables");
    // Compares bits because a NaN is unequal to itself, and -0.0 equals 0.0 although its sign bit
    // differs.
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.PlayerStartSize),
              std::bit_cast<uint32_t>(expected.PlayerStartSize));
    EXPECT_EQ(actual.SushiValue, expected.SushiValue);
    ExpectArray(actual.unlockedHands, expected.unlockedHands, "unlockedHands");
    ExpectArray(actual.unlockedSushies, expected.unlockedSushies, "unlockedSushies");
    ExpectArray(actual.unlockedBoards, expected.unlockedBoards, "unlockedBoards");
}

// A member declaration as it appears in a class record: name, binary type, primitive type.
struct Decl {
    const char* name;
    // 0 stands for a primitive, 1 for a string, 2 for an object and 7 for an array of primitives.
    uint8_t binaryType;
    // Goes into the stream only for binary types 0 and 7: 8 is Int32, 11 Single, 9 Int64, 7 Int16
    // and 6 Double. Elsewhere it is a filler 0.
    uint8_t primitive;
};
// The order is that of the written file, and tests rely on the positions: 1 is LevelId, 7 is
// PlayerStartSize, and the first seven make up the older record. A member added or moved here
// shifts those indexes and the hand-written value lists.
const std::vector<Decl> kSaveMembers = {
    {"Version", 1, 0},        {"LevelId", 0, 8},          {"Balance", 0, 8},
    {"AudioMode", 0, 8},      {"VibrationMode", 0, 8},    {"TutorialMode", 0, 8},
    {"unlockedTables", 7, 8}, {"PlayerStartSize", 0, 11}, {"SushiValue", 0, 8},
    {"unlockedHands", 7, 8},  {"unlockedSushies", 7, 8},  {"unlockedBoards", 7, 8},
};
// Its 62 characters set the byte positions checked by hand further down; another length would move
// the class record away from byte 85.
constexpr const char* kLibrary = "MakiRun, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// A ClassWithMembersAndTypes record head for members of primitive, string, array or object type.
void ClassWithTypes(NrbfTestStream& s, int32_t id, const char* name,
                    const std::vector<Decl>& members, int32_t libraryId) {
    s.U8(5).I32(id).Str(name).I32(static_cast<int32_t>(members.size()));
    // The format groups the declarations: first the names, then the binary types, then the extra
    // type information, so three passes are needed. A string such as Version adds nothing in the
    // third pass, while LevelId adds an 8.
    for (const Decl& m : members) s.Str(m.name);
    for (const Decl& m : members) s.U8(m.binaryType);
    for (const Decl& m : members) {
        if (m.binaryType == 0 || m.binaryType == 7) s.U8(m.primitive);
    }
    s.I32(libraryId);
}

TEST(SaveRecord, RoundTripKeepsEveryMember) {
    Save fresh;
    fresh.Version = "1.0.2";
    fresh.LevelId = 1;
    fresh.Balance = 100;
    fresh.AudioMode = fresh.VibrationMode = fresh.TutorialMode = 1;
    fresh.unlockedTables = Ints(std::vector<int32_t>(5, 0));
    fresh.PlayerStartSize = 1.0f;
    fresh.SushiValue = 1;
    fresh.unlockedHands = Items(100);
    fresh.unlockedSushies = Items(100);
    fresh.unlockedBoards = Items(100);

    Save empties;  // present but empty is not absent
    empties.Version = "";
    empties.unlockedTables = Ints({});
    empties.unlockedBoards = Ints({});

    Save extremes;
    // Holds a two-byte UTF-8 character, quotes and a line break, so the string must be stored by
    // its byte length and without escaping.
    extremes.Version = "2.0-\xce\xb2 \"q\"\n";
    extremes.LevelId = std::numeric_limits<int32_t>::min();
    extremes.Balance = std::numeric_limits<int32_t>::max();
    extremes.AudioMode = -1;
    extremes.PlayerStartSize = std::bit_cast<float>(0x7FC12345u);  // NaN with payload
    extremes.unlockedHands = Ints(std::vector<int32_t>(1000, -7));
    extremes.unlockedSushies = Ints({std::numeric_limits<int32_t>::min()});

    Save negativeZero;
    // Equal to 0.0 under ==, so losing the sign shows up only in the bit comparison.
    negativeZero.PlayerStartSize = -0.0f;
    negativeZero.unlockedTables = Ints({3});

    const std::vector<std::pair<const char*, Save>> cases = {
        {"fresh", fresh},     {"midgame", Midgame()}, {"all absent", Save{}},
        {"empties", empties}, {"extremes", extremes}, {"negative zero", negativeZero},
    };
    for (const auto& [name, save] : cases) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = SerializeSave(save);
        ExpectSameSave(ParseSave(bytes), save);
        // Parsing loses nothing the writer depends on: ids, record order and absent members come
        // out the same the second time.
        EXPECT_EQ(SerializeSave(ParseSave(bytes)), bytes) << "not deterministic";
    }
}

TEST(SaveRecord, WritesTheRecordsBinaryFormatterWrites) {
    // unlockedSushies is left unset, so that an absent array between two present ones is covered.
    Save s;
    s.Version = "1.0.2";
    s.LevelId = 3;
    s.Balance = 250;
    s.AudioMode = 1;
    s.VibrationMode = 0;
    s.TutorialMode = 1;
    s.unlockedTables = Ints({1, 0, 0, 0, 0});
    s.PlayerStartSize = 1.25f;
    s.SushiValue = 2;
    s.unlockedHands = Ints({1, 1});
    s.unlockedBoards = Ints({0});
    const std::vector<uint8_t> bytes = SerializeSave(s);

    NrbfTestStream e;
    e.Header(1).Library(2, kLibrary);
    ClassWithTypes(e, 1, "Zanfor.Save", kSaveMembers, 2);
    // The values follow the order of kSaveMembers. The string is written in place as object 3,
    // whereas unlockedTables is just a reference to array 4, whose contents come later.
    e.String(3, "1.0.2").I32(3).I32(250).I32(1).I32(0).I32(1).Ref(4).F32(1.25f).I32(2);
    // The absent unlockedSushies is a null record and uses up no id, so unlockedBoards gets 6
    // right after the 5 of unlockedHands.
    e.Ref(5).Null().Ref(6);
    const size_t arraysAt = e.bytes.size();
    e.Int32Array(4, {1, 0, 0, 0, 0}).Int32Array(5, {1, 1}).Int32Array(6, {0}).End();
    EXPECT_EQ(bytes, e.bytes);

    // The same facts, counted by hand.
    ASSERT_GT(bytes.size(), 120u);
    // One byte of record type and four 32-bit numbers, low byte first, make up the 17 bytes of the
    // header.
    EXPECT_EQ(
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + 17),
        (std::vector<uint8_t>{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0}));
    // The type byte at 17 and the four id bytes from 18 put the name's length at 22 and its text
    // at 23. With 62 bytes of text the next record starts at 85.
    EXPECT_EQ(bytes[17], 12);  // library record, id 2, name of 62 bytes
    EXPECT_EQ(bytes[18], 2);
    EXPECT_EQ(bytes[22], 62);
    EXPECT_EQ(bytes[85], 5);  // the class record, object id 1
    EXPECT_EQ(bytes[86], 1);
    // The length comes after the type byte and the id, at 85 + 1 + 4 = 90; the 11 characters of
    // the name then fill 91 to 101.
    EXPECT_EQ(bytes[90], 11);
    EXPECT_EQ(std::string(bytes.begin() + 91, bytes.begin() + 102), "Zanfor.Save");
    EXPECT_EQ(bytes[102], 12);  // member count
    EXPECT_EQ(bytes[106], 7);
    EXPECT_EQ(std::string(bytes.begin() + 107, bytes.begin() + 114), "Version");
    // An array record is one type byte, four bytes of id, four of length and one of element type,
    // which gives the offsets 0, 1, 5 and 9 used here.
    EXPECT_EQ(bytes[arraysAt], 15);  // arrays follow the member values, in order of reference
    EXPECT_EQ(bytes[arraysAt + 1], 4);
    EXPECT_EQ(bytes[arraysAt + 5], 5);  // five elements
    EXPECT_EQ(bytes[arraysAt + 9], 8);  // of Int32
    EXPECT_EQ(bytes.back(), 11);
}

TEST(SaveRecord, ASharedArrayIsWrittenOnceAndStaysShared) {
    Save s = Midgame();
    // Frees id 3, which the version string otherwise takes.
    s.Version.reset();
    // Copies the pointer, so both members name one array object.
    s.unlockedSushies = s.unlockedHands;
    const std::vector<uint8_t> bytes = SerializeSave(s);

    const engine::nrbf::Graph g = engine::nrbf::NrbfReader::Read(bytes);
    size_t arrays = 0;
    for (const auto& obj : g.objects) arrays += obj.AsPrimitiveArray() != nullptr;
    // Four members but three arrays: tables, the one shared by hands and sushies, and boards.
    EXPECT_EQ(arrays, 3u);
    // With no version string the first array takes the first free id.
    ASSERT_NE(g.Find(3), nullptr);
    EXPECT_EQ(g.Find(3)->AsPrimitiveArray()->Size(), 5u);

    const Save back = ParseSave(bytes);
    ExpectSameSave(back, s);
    // Equal contents would not be enough: sharing is part of what has to survive, so the pointers
    // are compared.
    EXPECT_EQ(back.unlockedHands.get(), back.unlockedSushies.get());
    EXPECT_NE(back.unlockedHands.get(), back.unlockedBoards.get());
}

TEST(SaveRecord, ReadsTheShapesOtherWritersProduce) {
    struct Case {
        const char* name;
        // Writes a complete stream, from the header to the end record.
        std::function<void(NrbfTestStream&)> build;
        std::function<void(Save&)> expect;  // applied to a default Save
    };
    const std::vector<Case> cases = {
        {"members in another order, unknown members of every kind",
         [](NrbfTestStream& s) {
             s.Header(1).Library(2, "Game, Version=2.0.0.0");
             // Reversed, so a reader that goes by position instead of by name would put the values
             // in the wrong members.
             std::vector<Decl> members(kSaveMembers.rbegin(), kSaveMembers.rend());
             members.insert(members.begin() + 3, {"Nickname", 1, 0});
             // Counted after Nickname has gone in, so position 6 lies between PlayerStartSize and
             // unlockedTables.
             members.insert(members.begin() + 6, {"BestScore", 0, 9});
             members.push_back({"Pet", 2, 0});
             ClassWithTypes(s, 1, "Zanfor.Save", members, 2);
             s.Ref(10).Ref(11).Ref(12).String(3, "Maki").I32(4).F32(1.5f).I64(1);
             s.Ref(13).I32(0).I32(1).I32(0).I32(700).I32(8).String(4, "0.9");
             // The value of Pet is a whole class record inside the save. Its fields and array 14
             // have to be read through to find where the next record starts, though no member of
             // Save takes them.
             s.U8(4).I32(5).Str("System.Collections.Generic.List`1[[System.Int32]]").I32(2);
             s.Str("_items").Str("_size").U8s({7, 0, 8, 8}).Ref(14).I32(0);
             s.Int32Array(10, {0, 0, 1}).Int32Array(11, {1}).Int32Array(12, {1, 0});
             s.Int32Array(13, {1, 1, 0, 0, 0}).Int32Array(14, {});
             s.End();
         },
         [](Save& e) {
             e.Version = "0.9";
             e.LevelId = 8;
             e.Balance = 700;
             e.VibrationMode = 1;
             e.unlockedTables = Ints({1, 1, 0, 0, 0});
             e.PlayerStartSize = 1.5f;
             e.SushiValue = 4;
             e.unlockedHands = Ints({1, 0});
             e.unlockedSushies = Ints({1});
             e.unlockedBoards = Ints({0, 0, 1});
         }},
        {"no type information: typed values, BinaryArray arrays, a library between members",
         [](NrbfTestStream& s) {
             s.Header(1).Library(2, "Game");
             s.U8(3).I32(1).Str("Zanfor.Save").I32(12);
             // Names alone, with no types after them, so the reader has to learn the type of each
             // value from the value itself.
             for (const Decl& m : kSaveMembers) s.Str(m.name);
             s.I32(2);
             // Each number comes as a typed record: 8 for the record, then the primitive type,
             // then the value. The bytes 8, 8 and the number 5 give LevelId 5.
             s.String(3, "1.1").U8s({8, 8}).I32(5).U8s({8, 8}).I32(60).U8s({8, 8}).I32(1);
             s.U8s({8, 8}).I32(1).U8s({8, 8}).I32(0).Ref(4).U8s({8, 11}).F32(1.75f);
             // The library record belongs to no member. Counting it as one would shift SushiValue
             // and what follows by one place.
             s.Library(9, "Elsewhere").U8s({8, 8}).I32(3).Ref(5).Null().Ref(4);
             // Array 4 has one dimension, length 2 and Int32 elements 1 and 0. It serves both
             // unlockedTables and unlockedBoards.
             s.U8(7).I32(4).U8(0).I32(1).I32(2).U8(0).U8(8).I32(1).I32(0);
             s.U8(7).I32(5).U8(3).I32(1).I32(1).I32(0).U8(0).U8(8).I32(9);  // zero lower bound
             s.End();
         },
         [](Save& e) {
             e.Version = "1.1";
             e.LevelId = 5;
             e.Balance = 60;
             e.AudioMode = e.VibrationMode = 1;
             e.unlockedTables = Ints({1, 0});
             e.PlayerStartSize = 1.75f;
             e.SushiValue = 3;
             e.unlockedHands = Ints({9});
             e.unlockedBoards = e.unlockedTables;
         }},
        {"root reusing the metadata of an earlier Save, null runs for absent arrays",
         [](NrbfTestStream& s) {
             s.Header(1).Library(2, kLibrary);
             // Object 5 is a complete Save but not the root, which the header gives as 1. Its
             // values of 99 must not appear in the result.
             ClassWithTypes(s, 5, "Zanfor.Save", kSaveMembers, 2);
             s.Null().I32(99).I32(99).I32(99).I32(99).I32(99).Null().F32(9.0f).I32(99);
             s.U8(13).U8(3);
             // The root repeats no names or types and points to object 5 for them, so the reader
             // has to keep the member layout of earlier classes.
             s.U8(1).I32(1).I32(5);
             s.String(3, "1.2").I32(2).I32(20).I32(1).I32(1).I32(1).Null().F32(1.0f).I32(1);
             // One record stands for two nulls, unlockedHands and unlockedSushies, so the
             // reference after it belongs to unlockedBoards.
             s.U8(14).I32(2).Ref(4);
             s.Int32Array(4, {0, 1});
             s.End();
         },
         [](Save& e) {
             e.Version = "1.2";
             e.LevelId = 2;
             e.Balance = 20;
             e.AudioMode = e.VibrationMode = e.TutorialMode = 1;
             e.PlayerStartSize = 1.0f;
             e.SushiValue = 1;
             e.unlockedBoards = Ints({0, 1});
         }},
        {"version as a forward reference to a string",
         [](NrbfTestStream& s) {
             s.Header(1).Library(2, kLibrary);
             std::vector<Decl> members = kSaveMembers;
             members.insert(members.begin(), {"Label", 1, 0});
             members.push_back({"LabelAgain", 1, 0});
             ClassWithTypes(s, 1, "Zanfor.Save", members, 2);
             // Version refers to object 4, which is written after the class record, so the
             // reference can be resolved only once the stream has been read further.
             s.String(3, "shared").Ref(4).I32(1).I32(2).I32(3).I32(4).I32(5).Null().F32(2.0f);
             s.I32(6).Null().Null().Null().Ref(3);
             s.String(4, "1.0.2").End();
         },
         [](Save& e) {
             e.Version = "1.0.2";
             e.LevelId = 1;
             e.Balance = 2;
             e.AudioMode = 3;
             e.VibrationMode = 4;
             e.TutorialMode = 5;
             e.PlayerStartSize = 2.0f;
             e.SushiValue = 6;
         }},
        {"an older build's record, without upgrades and item arrays",
         [](NrbfTestStream& s) {
             s.Header(1).Library(2, kLibrary);
             // Stops after unlockedTables. The five missing members must keep the values of a
             // default Save and not count as an error.
             ClassWithTypes(s, 1, "Zanfor.Save",
                            std::vector<Decl>(kSaveMembers.begin(), kSaveMembers.begin() + 7), 2);
             s.String(3, "1.0.1").I32(12).I32(340).I32(1).I32(0).I32(0).Ref(4);
             s.Int32Array(4, {1, 0, 1, 0, 0}).End();
         },
         [](Save& e) {
             e.Version = "1.0.1";
             e.LevelId = 12;
             e.Balance = 340;
             e.AudioMode = 1;
             e.unlockedTables = Ints({1, 0, 1, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NrbfTestStream s;
        c.build(s);
        Save expected;
        c.expect(expected);
        try {
            // The parser's error is caught here so that its message is reported under the case
            // name and the remaining cases still run.
            ExpectSameSave(ParseSave(s.bytes), expected);
        } catch (const NrbfError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(SaveRecord, RejectsWhatIsNotASave) {
    struct Case {
        const char* name;
        // The second argument hands back the offset at which the error has to be reported.
        std::function<void(NrbfTestStream&, size_t&)> build;
        const char* expected;
        const char* found;
    };
    // Every member as BinaryFormatter writes it, except the one `replace` swaps for other bytes.
    auto save = [](NrbfTestStream& s, size_t& at, const char* className, std::vector<Decl> members,
                   size_t replace, std::function<void(NrbfTestStream&)> value) {
        s.Header(1).Library(2, kLibrary);
        // Points at the class record, the right place when the class itself is refused; a replaced
        // member moves it to its own value below.
        at = s.bytes.size();
        ClassWithTypes(s, 1, className, members, 2);
        for (size_t i = 0; i < members.size(); ++i) {
            // An index beyond the last member, such as 99, replaces nothing, so a null value
            // function is never called.
            if (i == replace) {
                at = s.bytes.size();
                value(s);
            } else if (members[i].binaryType == 0) {
                s.I32(0);
            } else {
                // Null is valid for strings and arrays, so these members cannot cause an error
                // ahead of the replaced one.
                s.Null();
            }
        }
        s.End();
    };
    // Works on a copy, so the shared declarations stay as they are for the other cases.
    auto swapped = [](size_t index, Decl decl) {
        std::vector<Decl> m = kSaveMembers;
        m[index] = decl;
        return m;
    };
    const std::vector<Case> cases = {
        {"root of another class",
         [&](NrbfTestStream& s, size_t& at) {
             save(s, at, "Zanfor.Settings", kSaveMembers, 99, nullptr);
         },
         "a root object of class Zanfor.Save", "class Zanfor.Settings"},
        {"root that is a string",
         [](NrbfTestStream& s, size_t& at) {
             s.Header(1);
             at = s.bytes.size();
             s.String(1, "Zanfor.Save").End();
         },
         "a root object of class Zanfor.Save", "string"},
        {"LevelId declared Int64",
         [&](NrbfTestStream& s, size_t& at) {
             save(s, at, "Zanfor.Save", swapped(1, {"LevelId", 0, 9}), 1,
                  [](NrbfTestStream& v) { v.I64(5); });
         },
         "member LevelId: an Int32 value", "Int64 value"},
        {"PlayerStartSize declared Double",
         [&](NrbfTestStream& s, size_t& at) {
             // A Double takes eight bytes, and a 64-bit zero supplies them. The stream stays well
             // formed, and the declared type is the one thing wrong.
             save(s, at, "Zanfor.Save", swapped(7, {"PlayerStartSize", 0, 6}), 7,
                  [](NrbfTestStream& v) { v.I64(0); });
         },
         "member PlayerStartSize: a Single value", "Double value"},
        {"Version that is a number",
         [&](NrbfTestStream& s, size_t& at) {
             save(s, at, "Zanfor.Save", swapped(0, {"Version", 0, 8}), 0,
                  [](NrbfTestStream& v) { v.I32(102); });
         },
         "member Version: a string or null", "Int32 value"},
        {"unlockedHands of Int16",
         [&](NrbfTestStream& s, size_t& at) {
             save(s, at, "Zanfor.Save", swapped(9, {"unlockedHands", 7, 7}), 9,
                  [](NrbfTestStream& v) {
                      // One element of two bytes, after the same id, length and element type
                      // fields that an Int32 array has.
                      v.U8(15).I32(3).I32(1).U8(7).U8s({1, 0});
                  });
         },
         "member unlockedHands: an Int32 array or null", "Int16 array"},
        {"unlockedTables referencing a string",
         [&](NrbfTestStream& s, size_t& at) {
             save(s, at, "Zanfor.Save", kSaveMembers, 6,
                  [](NrbfTestStream& v) { v.String(3, "tables"); });
         },
         "member unlockedTables: an Int32 array or null", "string"},
        {"Balance twice",
         [&](NrbfTestStream& s, size_t& at) {
             std::vector<Decl> m = kSaveMembers;
             m.push_back({"Balance", 0, 8});
             // Index 12 is the second Balance. The error must point at that value, not at the
             // first one, which is legal by itself.
             save(s, at, "Zanfor.Save", m, 12, [](NrbfTestStream& v) { v.I32(1); });
         },
         "member Balance once", "it twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NrbfTestStream s;
        size_t at = 0;
        c.build(s, at);
        try {
            ParseSave(s.bytes);
            // Reached only when ParseSave returns without throwing.
            ADD_FAILURE() << "accepted";
        } catch (const NrbfError& e) {
            EXPECT_EQ(e.Offset(), at) << e.what();
            EXPECT_EQ(e.Expected(), c.expected);
            EXPECT_EQ(e.Found(), c.found);
        }
    }
}

TEST(SaveRecord, DamagedFilesThrowNrbfErrorAndNothingElse) {
    const std::vector<uint8_t> good = SerializeSave(Midgame());
    // Tries every shorter length, from an empty file to one that lacks just its last byte, the end
    // record.
    for (size_t n = 0; n < good.size(); ++n) {
        EXPECT_THROW(ParseSave(std::span(good.data(), n)), NrbfError) << "length " << n;
    }
    std::vector<uint8_t> bytes = good;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Puts in zero, then all ones, then the old value with its lowest or its highest bit
        // flipped.
        for (uint8_t change :
             {uint8_t{0x00}, uint8_t{0xFF}, uint8_t(good[i] ^ 0x01), uint8_t(good[i] ^ 0x80)}) {
            bytes[i] = change;
            // Some changes still give a readable save, or change nothing when the byte already had
            // that value, so returning normally is fine. An exception of another type is not
            // caught and fails the test.
            try {
                ParseSave(bytes);
            } catch (const NrbfError&) {
            }
        }
        // Put back so that one byte at a time differs from the good file.
        bytes[i] = good[i];
    }

    // An array length that the bytes left cannot hold is refused before anything is reserved.
    const engine::nrbf::Graph g = engine::nrbf::NrbfReader::Read(good);
    // The offset is where the array's record starts. Its length lies 5 bytes further on, behind
    // the type byte and the four bytes of id.
    const size_t firstArray = g.Deref(*g.Root().AsClass()->Member("unlockedTables"))->offset;
    bytes = good;
    // 2147483647 elements of four bytes would need almost 8 GiB, so reserving by the stated length
    // would show up here.
    const uint32_t huge = 0x7FFFFFFF;
    // Copies in the byte order of the machine, which is the file's own order on a little-endian
    // one.
    std::memcpy(&bytes[firstArray + 5], &huge, 4);
    try {
        ParseSave(bytes);
        ADD_FAILURE() << "accepted";
    } catch (const NrbfError& e) {
        EXPECT_EQ(e.Offset(), firstArray + 5);
        EXPECT_NE(e.Expected().find("array length"), std::string::npos) << e.what();
    }

    // A save carrying an unknown member nested far too deep.
    NrbfTestStream deep;
    deep.Header(1).Library(2, kLibrary);
    std::vector<Decl> members = kSaveMembers;
    members.push_back({"Deep", 2, 0});
    ClassWithTypes(deep, 1, "Zanfor.Save", members, 2);
    // Twelve known members come first, the last three as a run of nulls, so what follows is the
    // value of Deep.
    deep.Null().I32(1).I32(2).I32(3).I32(4).I32(5).Null().F32(1.0f).I32(6).U8(13).U8(3);
    // Each turn opens an array with one element, and that element is the next array. A reader that
    // recursed for each level without a limit could run out of stack at 100000 levels.
    for (int i = 0; i < 100000; ++i) deep.U8(16).I32(10 + i).I32(1);
    // The innermost element and the end record complete the stream, so it is the depth, not a
    // missing end, that gets it refused.
    deep.Null().End();
    EXPECT_THROW(ParseSave(deep.bytes), NrbfError);
}

}  // namespace
