#pragma once

// The MS-NRBF binary object format (the one the standard .NET binary serializer writes):
// a general record reader that turns a stream into a graph of objects, and a record writer.
// Streams come from outside (save files, cloud copies): the reader checks every length,
// count and id against what the stream still holds and against fixed limits before it
// allocates anything or follows a reference, and reports any fault as a `FormatError`.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/Files.h"

namespace engine::nrbf {

/// A stream that does not hold what the format requires; the message names the fault and
/// the byte offset where it was found.
class FormatError : public std::runtime_error {
public:
    FormatError(const std::string& what, std::size_t offset);
    std::size_t offset;
};

enum class RecordType : std::uint8_t {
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
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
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
};

enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

/// The declared type of one class member (or of an array's items).
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;  ///< Primitive and PrimitiveArray
    std::string className;                           ///< SystemClass and Class
    std::int32_t libraryId = 0;                      ///< Class
};

/// What a class record says about its class; shared by every record that reuses it by id.
struct ClassMetadata {
    std::string name;
    std::string library;  ///< the library record's name; empty for system classes
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  ///< empty when the record carried no types
    bool typed = false;
};

/// A member value or array item: nothing, a primitive, or a reference to an object of the
/// graph (inline objects and strings are stored in the graph and referenced too).
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::Int32;
    std::int32_t id = 0;     ///< Reference
    std::uint64_t bits = 0;  ///< Primitive: the value's bytes, little-endian, zero-extended;
                             ///< Char: the code point; Decimal: an index into `Graph::decimals`

    bool IsNull() const { return kind == Kind::Null; }
    bool IsReference() const { return kind == Kind::Reference; }
    bool Is(PrimitiveType type) const { return kind == Kind::Primitive && primitive == type; }
    std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
    float AsSingle() const;
    double AsDouble() const;
};

struct ClassObject {
    std::shared_ptr<const ClassMetadata> metadata;
    std::vector<Value> values;  ///< in the order of `metadata->memberNames`

    const std::string& name() const { return metadata->name; }
    /// The value of the member named `name`, or null when the class has no such member.
    const Value* Member(std::string_view name) const;
};

struct ArrayObject {
    BinaryArrayType arrayType = BinaryArrayType::Single;
    MemberType itemType;
    std::vector<std::int32_t> lengths;
    std::vector<Value> items;  ///< row-major, nulls written as runs expanded
};

using Object = std::variant<ClassObject, ArrayObject, std::string>;

/// Fixed bounds the reader enforces on top of the stream's own size.
struct Limits {
    std::size_t maxValues = 1u << 20;  ///< member values and array items in the whole graph
    int maxDepth = 64;                 ///< nesting of inline objects
};

/// The objects of one stream by id. Every reference in it points at an object that exists.
class Graph {
public:
    std::int32_t rootId = 0;
    std::map<std::int32_t, Object> objects;
    std::vector<std::string> decimals;

    const Object* Find(std::int32_t id) const;
    const Object* Root() const { return Find(rootId); }
    /// The object a value refers to when it is a class / an array / a string; else null.
    const ClassObject* AsClass(const Value& value) const;
    const ArrayObject* AsArray(const Value& value) const;
    const std::string* AsString(const Value& value) const;
};

/// Reads one whole stream: the header, records up to the message end, nothing after it.
/// Throws `FormatError`.
Graph Read(std::span<const std::uint8_t> bytes, const Limits& limits = {});

/// Writes records one after another; the caller keeps ids unique and references resolvable.
class Writer {
public:
    struct Member {
        std::string_view name;
        MemberType type;
    };

    void Header(std::int32_t rootId, std::int32_t headerId = -1);
    void Library(std::int32_t libraryId, std::string_view name);
    void ClassWithMembersAndTypes(std::int32_t objectId, std::string_view name,
                                  std::span<const Member> members, std::int32_t libraryId);
    void SystemClassWithMembersAndTypes(std::int32_t objectId, std::string_view name,
                                        std::span<const Member> members);
    /// Class records without member types: every value then is a record of its own.
    void ClassWithMembers(std::int32_t objectId, std::string_view name,
                          std::span<const std::string_view> members, std::int32_t libraryId);
    void SystemClassWithMembers(std::int32_t objectId, std::string_view name,
                                std::span<const std::string_view> members);
    void ClassWithId(std::int32_t objectId, std::int32_t metadataId);
    void String(std::int32_t objectId, std::string_view value);
    void Reference(std::int32_t idRef);
    void Null();
    void NullMultiple(std::int32_t count);
    /// A one-dimensional, zero-based array of `itemType`; its items follow.
    void BinaryArray(std::int32_t objectId, std::int32_t length, const MemberType& itemType);
    void ArraySinglePrimitive(std::int32_t objectId, std::int32_t length, PrimitiveType type);
    void ArraySingleObject(std::int32_t objectId, std::int32_t length);
    void ArraySingleString(std::int32_t objectId, std::int32_t length);
    /// A fixed-size primitive as a record (untyped members and object arrays).
    void PrimitiveTyped(PrimitiveType type, std::uint64_t bits);
    void MessageEnd();

    /// Raw primitive values (typed members and primitive arrays).
    void Int32(std::int32_t value);
    void Single(float value);
    void Byte(std::uint8_t value);
    /// A fixed-size primitive's raw value from its bits (as `Value::bits` holds them).
    void Primitive(PrimitiveType type, std::uint64_t bits);
    /// A length-prefixed string without a record header.
    void LengthPrefixedString(std::string_view value);

    const Bytes& bytes() const { return _bytes; }
    Bytes Take() { return std::move(_bytes); }

private:
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void ClassInfo(std::int32_t objectId, std::string_view name, std::size_t memberCount);
    void MemberTypes(std::span<const Member> members);
    void AdditionalInfo(const MemberType& type);
    Bytes _bytes;
};

/// The byte size of a primitive's raw value (Decimal and Char vary: 0 here).
std::size_t PrimitiveSize(PrimitiveType type);

}  // namespace engine::nrbf
