/*
 * Builds binary streams record by record with Writer, parses the bytes with Read, and checks
 * either the resulting Graph or the FormatError thrown instead. The order of Writer calls is the
 * order of the stream: a class record is followed by its member values in declared order and an
 * array record by its items, so an inline object, with its own values, sits in the middle of its
 * owner's. Adding or dropping one call therefore shifts the meaning of all that follow. In the
 * Graph, objects are found by id, and AsString, AsClass and AsArray follow a value to the object
 * it refers to.
 */
#include "engine/platform/Nrbf.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

using namespace engine::nrbf;

namespace {

// Describes a primitive member; both fields are needed, since the binary type only says
// "primitive" and the second one says which.
MemberType Prim(PrimitiveType p) {
    MemberType t;
    t.binaryType = BinaryType::Primitive;
    t.primitive = p;
    return t;
}

// For kinds that need no further detail, such as String. A class kind also needs className, as
// pairType shows below.
MemberType Kind(BinaryType k) {
    MemberType t;
    t.binaryType = k;
    return t;
}

// std::get throws if the object found is not a class, so a wrong kind ends the test there instead
// of giving a misleading value.
const ClassObject& ClassAt(const Graph& g, std::int32_t id) {
    const Object* o = g.Find(id);
    EXPECT_NE(o, nullptr) << id;
    return std::get<ClassObject>(*o);
}

}  // namespace

// One stream with every record kind a standard serializer writes, references pointing both
// forward and backward (and back to the root), inline objects, metadata reused by id and
// null runs of both sizes.
TEST(Nrbf, ReadsEveryRecordKindIntoOneGraph) {
    Writer w;
    w.Header(1);
    w.Library(2, "Some.Library, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
    const std::string_view rootMembers[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
    // This record carries member names but no types, so each primitive value below must bring its
    // own type, which is why PrimitiveTyped is used and not Primitive. The eight names call for
    // exactly eight values, a to h.
    w.ClassWithMembers(1, "Root", rootMembers, 2);
    // The bits of -7 travel as the unsigned 0xFFFFFFF9, and AsInt32 turns them back into -7.
    w.PrimitiveTyped(PrimitiveType::Int32, static_cast<std::uint32_t>(-7));  // a
    w.Reference(10);                                                         // b: forward
    w.Null();                                                                // c
    const std::string_view pointMembers[] = {"x"};
    // Id 3 names this object and also its member list, which ClassWithId(-6, 3) reuses further
    // down.
    w.SystemClassWithMembers(3, "System.Point", pointMembers);  // d: inline
    w.PrimitiveTyped(PrimitiveType::Double, std::bit_cast<std::uint64_t>(2.5));
    w.Reference(20);               // e
    w.Reference(21);               // f
    w.Reference(23);               // g
    w.Library(4, "Late.Library");  // h: a library record may precede an inline class
    // Here the types stand in the class record itself, so the values after it are bare, with no
    // type byte. They must follow in this order: a wrong width in one value would misalign the
    // rest.
    const Writer::Member typedMembers[] = {
        {"flag", Prim(PrimitiveType::Boolean)},  {"byte", Prim(PrimitiveType::Byte)},
        {"char", Prim(PrimitiveType::Char)},     {"money", Prim(PrimitiveType::Decimal)},
        {"i16", Prim(PrimitiveType::Int16)},     {"i64", Prim(PrimitiveType::Int64)},
        {"s8", Prim(PrimitiveType::SByte)},      {"f32", Prim(PrimitiveType::Single)},
        {"span", Prim(PrimitiveType::TimeSpan)}, {"date", Prim(PrimitiveType::DateTime)},
        {"u16", Prim(PrimitiveType::UInt16)},    {"u32", Prim(PrimitiveType::UInt32)},
        {"u64", Prim(PrimitiveType::UInt64)},    {"text", Kind(BinaryType::String)}};
    w.ClassWithMembersAndTypes(5, "Typed", typedMembers, 4);
    w.Byte(1);
    w.Byte(200);
    // The three bytes decode to one 16-bit unit: 2 from 0xE2, 2 from 0x82 and 0x2C from 0xAC give
    // 0x2000 + 0x80 + 0x2C = 0x20AC, the value expected below.
    w.Byte(0xE2), w.Byte(0x82), w.Byte(0xAC);  // '€' in UTF-8
    w.LengthPrefixedString("-12.50");
    w.Primitive(PrimitiveType::Int16, 0xFFFE);
    w.Primitive(PrimitiveType::Int64, 0x0123456789ABCDEFull);
    w.Byte(0x80);
    w.Single(-0.75f);
    w.Primitive(PrimitiveType::TimeSpan, 600000000);
    w.Primitive(PrimitiveType::DateTime, 0x8D0000000000000ull);
    w.Primitive(PrimitiveType::UInt16, 65535);
    w.Primitive(PrimitiveType::UInt32, 0xFFFFFFFFu);
    w.Primitive(PrimitiveType::UInt64, ~0ull);
    w.Reference(10);  // text: the same string as b

    // The prefix stores seven bits per byte, low bits first, with the top bit meaning that more
    // follows. 300 is 2 * 128 + 44, so it becomes 0xAC 0x02.
    w.String(10, std::string(300, 'x'));  // a length prefix of two bytes
    w.ArraySinglePrimitive(20, 3, PrimitiveType::Int16);
    for (int v : {1, -2, 3}) w.Primitive(PrimitiveType::Int16, static_cast<std::uint16_t>(v));
    // The 300 slots are filled by few records: one string, 3 nulls, one reference, one object and
    // 294 nulls, which add up to 300. Changing one of these means adjusting a run, or the array
    // ends in the wrong place.
    w.ArraySingleObject(21, 300);
    w.String(22, "item");
    w.NullMultiple(3);  // the one-byte form
    w.Reference(1);     // backward, to the root
    // Object -6 borrows the member list of object 3. That list is untyped, so the value still
    // carries its type; ClassWithId(-28, -26) below reuses a typed list and its values are bare.
    // Negative ids are valid both for objects and for reused metadata.
    w.ClassWithId(-6, 3);
    w.PrimitiveTyped(PrimitiveType::Double, std::bit_cast<std::uint64_t>(-1.0));
    // 294 does not fit in one byte, which is what calls for the wider form.
    w.NullMultiple(294);  // the four-byte form
    w.ArraySingleString(23, 3);
    w.Reference(22);
    w.Null();
    w.String(24, "");
    MemberType pairType;
    pairType.binaryType = BinaryType::SystemClass;
    pairType.className = "System.Pair";
    // Nothing in the root refers to array 25, so the checks reach it by id through Find.
    w.BinaryArray(25, 2, pairType);
    const Writer::Member pairMembers[] = {{"k", Kind(BinaryType::String)}, {"v", Prim(PrimitiveType::Int32)}};
    w.SystemClassWithMembersAndTypes(-26, "System.Pair", pairMembers);
    w.String(27, "k1");
    w.Int32(11);
    w.ClassWithId(-28, -26);
    w.Reference(27);
    w.Int32(12);
    w.MessageEnd();

    const Graph g = Read(w.bytes());
    ASSERT_EQ(g.rootId, 1);
    const ClassObject& root = ClassAt(g, 1);
    EXPECT_EQ(root.name(), "Root");
    EXPECT_EQ(root.metadata->library, "Some.Library, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
    EXPECT_FALSE(root.metadata->typed);
    EXPECT_EQ(root.Member("a")->AsInt32(), -7);
    ASSERT_NE(g.AsString(*root.Member("b")), nullptr);
    EXPECT_EQ(*g.AsString(*root.Member("b")), std::string(300, 'x'));
    EXPECT_TRUE(root.Member("c")->IsNull());
    EXPECT_EQ(root.Member("nothing"), nullptr);

    const ClassObject* point = g.AsClass(*root.Member("d"));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->name(), "System.Point");
    EXPECT_TRUE(point->metadata->library.empty());
    EXPECT_EQ(point->Member("x")->AsDouble(), 2.5);

    const ArrayObject* shorts = g.AsArray(*root.Member("e"));
    ASSERT_NE(shorts, nullptr);
    ASSERT_EQ(shorts->items.size(), 3u);
    // An Int16 is kept as a raw bit pattern, so the cast is needed to get the sign back.
    EXPECT_EQ(static_cast<std::int16_t>(shorts->items[1].bits), -2);

    const ArrayObject* objects = g.AsArray(*root.Member("f"));
    ASSERT_NE(objects, nullptr);
    ASSERT_EQ(objects->items.size(), 300u);
    EXPECT_EQ(*g.AsString(objects->items[0]), "item");
    for (int i : {1, 2, 3}) EXPECT_TRUE(objects->items[i].IsNull()) << i;
    // Comparing addresses proves that the cycle leads to the very same root object and not to a
    // copy of it.
    EXPECT_EQ(g.AsClass(objects->items[4]), &root);
    const ClassObject* reused = g.AsClass(objects->items[5]);
    ASSERT_NE(reused, nullptr);
    // Both points must share one metadata object; equal contents in two objects would fail here.
    EXPECT_EQ(reused->metadata, point->metadata);
    EXPECT_EQ(reused->Member("x")->AsDouble(), -1.0);
    EXPECT_TRUE(objects->items[299].IsNull());

    const ArrayObject* strings = g.AsArray(*root.Member("g"));
    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(strings->itemType.binaryType, BinaryType::String);
    // These are pointers, so the check is that two references to id 22 reach one stored string,
    // not merely equal text.
    EXPECT_EQ(g.AsString(strings->items[0]), g.AsString(objects->items[0]));
    EXPECT_TRUE(strings->items[1].IsNull());
    EXPECT_EQ(*g.AsString(strings->items[2]), "");

    const ClassObject* typed = g.AsClass(*root.Member("h"));
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->metadata->library, "Late.Library");
    EXPECT_EQ(typed->Member("flag")->bits, 1u);
    EXPECT_EQ(typed->Member("byte")->bits, 200u);
    EXPECT_EQ(typed->Member("char")->bits, 0x20ACu);
    // A decimal is written as text, so its value's bits serve as the key into g.decimals, where
    // the text is kept unchanged.
    EXPECT_EQ(g.decimals.at(typed->Member("money")->bits), "-12.50");
    EXPECT_EQ(static_cast<std::int16_t>(typed->Member("i16")->bits), -2);
    EXPECT_EQ(typed->Member("i64")->bits, 0x0123456789ABCDEFull);
    EXPECT_EQ(static_cast<std::int8_t>(typed->Member("s8")->bits), -128);
    EXPECT_EQ(typed->Member("f32")->AsSingle(), -0.75f);
    EXPECT_EQ(typed->Member("span")->bits, 600000000u);
    EXPECT_EQ(typed->Member("date")->bits, 0x8D0000000000000ull);
    EXPECT_EQ(typed->Member("u16")->bits, 65535u);
    EXPECT_EQ(typed->Member("u32")->bits, 0xFFFFFFFFu);
    EXPECT_EQ(typed->Member("u64")->bits, ~0ull);
    EXPECT_EQ(g.AsString(*typed->Member("text")), g.AsString(*root.Member("b")));

    const Object* pairs = g.Find(25);
    ASSERT_NE(pairs, nullptr);
    const auto& pairArray = std::get<ArrayObject>(*pairs);
    EXPECT_EQ(pairArray.itemType.className, "System.Pair");
    ASSERT_EQ(pairArray.items.size(), 2u);
    const ClassObject* second = g.AsClass(pairArray.items[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(*g.AsString(*second->Member("k")), "k1");
    EXPECT_EQ(second->Member("v")->AsInt32(), 12);
}

TEST(Nrbf, ReadsMultiDimensionalAndOffsetArrays) {
    Writer w;
    w.Header(1);
    // A 2 x 3 rectangular Int32 array with lower bounds, written field by field.
    w.Byte(static_cast<std::uint8_t>(RecordType::BinaryArray));
    w.Int32(1);
    w.Byte(static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset));
    // The rank, 2, tells the reader how many lengths and then how many lower bounds to take.
    w.Int32(2);
    w.Int32(2), w.Int32(3);
    // Lower bounds belong to the offset kinds of array. The reader has to consume them even though
    // the items are indexed from zero, or it would take these bytes for the item type.
    w.Int32(1), w.Int32(-1);
    w.Byte(static_cast<std::uint8_t>(BinaryType::Primitive));
    w.Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
    for (int i = 0; i < 6; ++i) w.Int32(i * 10);
    w.MessageEnd();
    const Graph g = Read(w.bytes());
    const auto& array = std::get<ArrayObject>(*g.Root());
    EXPECT_EQ(array.lengths, (std::vector<std::int32_t>{2, 3}));
    ASSERT_EQ(array.items.size(), 6u);
    // Items lie row by row, so the last one, row 1 and column 2 counted from zero, is at 1 * 3 + 2
    // = 5 and holds 5 * 10.
    EXPECT_EQ(array.items[5].AsInt32(), 50);
}

// Every fault is a FormatError that names it; nothing is allocated from a declared size
// before the stream shows it can hold it (the sanitizer build would catch a huge allocation).
TEST(Nrbf, DamagedStreamsAreFormatErrorsThatNameTheFault) {
    using Build = std::function<void(Writer&)>;
    // Names object 1 as the root. Cases that must get as far as a later fault start with this, so
    // that the header is not what fails.
    auto header = [](Writer& w) { w.Header(1); };
    struct Case {
        const char* name;
        Build build;
        const char* fragment;
    };
    const Case cases[] = {
        {"empty", [](Writer&) {}, "needs 1 bytes"},
        {"no header", [](Writer& w) { w.MessageEnd(); }, "does not start with a header"},
        {"another version", [](Writer& w) { w.Byte(0), w.Int32(1), w.Int32(-1), w.Int32(2), w.Int32(0); },
         "unsupported format version 2.0"},
        {"no message end",
         [&](Writer& w) {
             header(w);
             // The root is complete, but the reader still expects another record until it meets
             // the message end, so it asks for one more byte and finds none.
             w.String(1, "root");
         },
         "needs 1 bytes"},
        {"bytes after the end",
         [&](Writer& w) {
             header(w);
             w.String(1, "root");
             w.MessageEnd();
             w.Byte(0);
         },
         "1 bytes follow the message end"},
        {"missing root",
         [&](Writer& w) {
             header(w);
             w.String(2, "other");
             w.MessageEnd();
         },
         "the root object 1 is missing"},
        {"huge string length",
         [&](Writer& w) {
             header(w);
             w.Byte(6), w.Int32(1);
             // Four bytes of seven set bits give 28 ones, and 0x07 adds three more above them:
             // 2^31 - 1, the largest length an int can hold. The length itself is valid, so the
             // fault is that the stream is too short.
             for (std::uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 0x07}) w.Byte(b);
             w.MessageEnd();
         },
         "a string of 2147483647 bytes runs past the end"},
        {"string length beyond the int range",
         [&](Writer& w) {
             header(w);
             w.Byte(6), w.Int32(1);
             // With 0x0F in the last byte, bit 31 is set as well and the length becomes 2^32 - 1,
             // so the prefix must be refused before it is stored in a signed int.
             for (std::uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}) w.Byte(b);
         },
         "beyond 2^31 - 1"},
        {"huge member count",
         [&](Writer& w) {
             header(w);
             // Written field by field because the Writer call takes a list of names, which leaves
             // no way to declare a count that disagrees with it.
             w.Byte(2), w.Int32(1);
             w.LengthPrefixedString("C");
             w.Int32(0x7FFFFFFF);
             w.MessageEnd();
         },
         "the member count 2147483647 is more than"},
        {"negative member count",
         [&](Writer& w) {
             header(w);
             w.Byte(2), w.Int32(1);
             w.LengthPrefixedString("C");
             w.Int32(-1);
         },
         "the member count -1 is negative"},
        {"huge primitive array",
         [&](Writer& w) {
             header(w);
             w.ArraySinglePrimitive(1, 0x7FFFFFFF, PrimitiveType::Int64);
             w.MessageEnd();
         },
         "more than 1048576 values"},
        {"primitive array past the end",
         [&](Writer& w) {
             header(w);
             // 1000 is well under the cap of 1048576 values, so this case reaches the other check:
             // 8000 bytes are declared and almost none remain.
             w.ArraySinglePrimitive(1, 1000, PrimitiveType::Int64);
             w.MessageEnd();
         },
         "an array of 1000 primitives runs past the end"},
        {"huge object array of nulls",
         [&](Writer& w) {
             header(w);
             w.ArraySingleObject(1, 0x7FFFFFFF);
             // A null run costs a few bytes however many slots it fills, so comparing the declared
             // size with the bytes left cannot catch this; the cap on values has to.
             w.NullMultiple(0x7FFFFFFF);
             w.MessageEnd();
         },
         "more than 1048576 values"},
        {"rectangular array whose size overflows",
         [&](Writer& w) {
             header(w);
             // The two lengths multiply to 2^60, which wraps to 0 in 32 bits and would pass as an
             // empty array, so the size has to be limited without relying on a 32-bit product.
             w.Byte(7), w.Int32(1), w.Byte(2), w.Int32(2), w.Int32(0x40000000), w.Int32(0x40000000);
             w.Byte(0), w.Byte(8);
         },
         "an array of more than 1048576 items"},
        {"rank 2 of a single array",
         [&](Writer& w) {
             header(w);
             w.Byte(7), w.Int32(1), w.Byte(0), w.Int32(2);
         },
         "the array rank 2"},
        {"unknown array kind",
         [&](Writer& w) {
             header(w);
             w.Byte(7), w.Int32(1), w.Byte(6);
         },
         "the unknown array kind 6"},
        {"null run overfills its array",
         [&](Writer& w) {
             header(w);
             w.ArraySingleObject(1, 2);
             w.NullMultiple(3);
         },
         "a run of 3 nulls overfills the array"},
        {"null run outside an array",
         [&](Writer& w) {
             header(w);
             // A member takes exactly one value, so a run of nulls has a meaning only among array
             // items.
             const std::string_view m[] = {"a"};
             w.SystemClassWithMembers(1, "C", m);
             w.NullMultiple(2);
         },
         "ObjectNullMultiple256 record outside an array"},
        {"reference to nothing",
         [&](Writer& w) {
             header(w);
             w.ArraySingleObject(1, 1);
             // Forward references are allowed, so an unknown id is no fault when it is read; it
             // can be judged only once the objects after it are known.
             w.Reference(99);
             w.MessageEnd();
         },
         "a reference to the undefined object 99"},
        {"object id used twice",
         [&](Writer& w) {
             header(w);
             w.String(1, "a");
             w.String(1, "b");
         },
         "the object id 1 is used twice"},
        {"inline object reusing its owner's id",
         [&](Writer& w) {
             header(w);
             w.ArraySingleObject(1, 1);
             // The array is still being filled when this string arrives, so its id must be claimed
             // before its items are read.
             w.String(1, "b");
         },
         "the object id 1 is used twice"},
        {"metadata reused before it exists",
         [&](Writer& w) {
             header(w);
             // Unlike a reference, reused metadata must come earlier in the stream: without the
             // member list the reader cannot tell how many values follow.
             w.ClassWithId(1, 5);
         },
         "reuses the undefined metadata 5"},
        {"class of an undefined library",
         [&](Writer& w) {
             header(w);
             w.ClassWithMembers(1, "C", {}, 7);
         },
         "the undefined library 7"},
        {"library id used twice",
         [&](Writer& w) {
             header(w);
             w.Library(2, "A");
             w.Library(2, "B");
         },
         "the library id 2 is used twice"},
        {"unknown record type",
         [&](Writer& w) {
             header(w);
             w.Byte(0x20);
         },
         "the unknown record type 32 cannot stand at the top level"},
        {"remoting record",
         [&](Writer& w) {
             header(w);
             w.Byte(21);
         },
         "the unknown record type 21"},
        {"reference at the top level",
         [&](Writer& w) {
             header(w);
             w.Reference(1);
         },
         "a MemberReference record cannot stand at the top level"},
        {"message end in place of a value",
         [&](Writer& w) {
             header(w);
             w.ArraySingleObject(1, 1);
             w.MessageEnd();
         },
         "a MessageEnd record in place of a value"},
        {"unknown primitive type",
         [&](Writer& w) {
             header(w);
             w.ArraySinglePrimitive(1, 1, static_cast<PrimitiveType>(4));
         },
         "the unknown primitive type 4"},
        {"unknown member type",
         [&](Writer& w) {
             header(w);
             w.Byte(4), w.Int32(1), w.LengthPrefixedString("C"), w.Int32(1), w.LengthPrefixedString("m");
             w.Byte(8);
         },
         "the unknown member type 8"},
        {"member types cut short",
         [&](Writer& w) {
             header(w);
             // Two members are declared and both names are present, but the stream stops where
             // their two type bytes should be.
             w.Byte(4), w.Int32(1), w.LengthPrefixedString("C"), w.Int32(2), w.LengthPrefixedString("m");
             w.LengthPrefixedString("n");
         },
         "the member types needs 2 bytes"},
        {"char that is not UTF-8",
         [&](Writer& w) {
             header(w);
             w.ArraySinglePrimitive(1, 1, PrimitiveType::Char);
             // 0xFF cannot begin, or occur in, a UTF-8 sequence.
             w.Byte(0xFF);
         },
         "a char that is not UTF-8"},
        {"nested too deep",
         [&](Writer& w) {
             header(w);
             const std::string_view m[] = {"next"};
             // Each Node has one member, and the next record fills it, so these calls in a row
             // nest 100 deep and pass the limit of 64 long before the stream runs out.
             for (int i = 1; i <= 100; ++i) w.SystemClassWithMembers(i, "Node", m);
         },
         "objects nested more than 64 deep"},
    };
    // Each case gets its own Writer. Only FormatError is caught, so an exception of another type
    // fails the test, and a stream that reads without error is reported by name while the loop
    // goes on.
    for (const Case& c : cases) {
        Writer w;
        c.build(w);
        try {
            (void)Read(w.bytes());
            ADD_FAILURE() << c.name << ": read without an error";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}
