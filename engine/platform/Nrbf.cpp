/*
 * Reads a byte stream of .NET binary-formatter records into a Graph of objects keyed by id, and
 * writes such records one at a time. Read runs a single-use Reader, whose cursor moves forward
 * through the bytes: ReadObject dispatches on a record's type byte, classes and arrays fetch their
 * values through ValueRecord, and that calls ReadObject again for nested objects. References are
 * collected on the way and checked after the last record, and bad input ends in a FormatError with
 * a byte offset. Writer emits fields in the order Reader takes them, but its caller must supply
 * records and values in a valid sequence.
 */
#include "engine/platform/Nrbf.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

namespace engine::nrbf {

// Puts the byte offset both into the message and into the field, so a caller can use the position
// without parsing text such as "... is negative (at byte 41)".
FormatError::FormatError(const std::string& what, std::size_t offset)
    : std::runtime_error("MS-NRBF stream: " + what + " (at byte " + std::to_string(offset) + ")"),
      offset(offset) {}

// Only the low 32 bits hold a Single; they are reinterpreted, not converted. For example, bits
// 0x3F800000 give 1.0f. The value's kind and primitive type are not checked, so the caller must
// know them.
float Value::AsSingle() const {
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
}

double Value::AsDouble() const {
    return std::bit_cast<double>(bits);
}

// Names live in the shared metadata and values in the object, matched by index. The loop stops at
// the shorter list, so an object whose values are not filled in yet gives null. With a repeated
// name the first one wins.
const Value* ClassObject::Member(std::string_view name) const {
    const auto& names = metadata->memberNames;
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
        if (names[i] == name) return &values[i];
    return nullptr;
}

// The pointer goes into the graph's own storage, so it is good only while the graph lives and
// keeps that object.
const Object* Graph::Find(std::int32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

// Null covers three cases alike: the value is no reference, its id is not in the graph, or the
// object is of another kind. AsArray and AsString follow the same pattern.
const ClassObject* Graph::AsClass(const Value& value) const {
    if (!value.IsReference()) return nullptr;
    const Object* o = Find(value.id);
    return o ? std::get_if<ClassObject>(o) : nullptr;
}

const ArrayObject* Graph::AsArray(const Value& value) const {
    if (!value.IsReference()) return nullptr;
    const Object* o = Find(value.id);
    return o ? std::get_if<ArrayObject>(o) : nullptr;
}

const std::string* Graph::AsString(const Value& value) const {
    if (!value.IsReference()) return nullptr;
    const Object* o = Find(value.id);
    return o ? std::get_if<std::string>(o) : nullptr;
}

// Bytes a primitive takes in the stream. 0 marks the types without a fixed width: a Char is one to
// four UTF-8 bytes and a Decimal is a length-prefixed string, so a caller that divides by this
// size or reads by it must treat 0 apart.
std::size_t PrimitiveSize(PrimitiveType type) {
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
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
            return 0;
    }
    return 0;
}

// ---------------------------------------------------------------- reading

namespace {

// Must hold before a byte is cast to PrimitiveType: 1 to 3 and 5 to 16 pass, which is fifteen
// codes, as many as PrimitiveSize has cases for.
bool IsPrimitiveType(std::uint8_t code) {
    return code >= 1 && code <= 16 && code != 4;
}

// The table is indexed by the record's type byte, so its order is the format's numbering from 0 to
// 17 and must not be rearranged. A code of 18 or more gives null.
const char* RecordName(std::uint8_t code) {
    static const char* const names[] = {"SerializedStreamHeader",
                                        "ClassWithId",
                                        "SystemClassWithMembers",
                                        "ClassWithMembers",
                                        "SystemClassWithMembersAndTypes",
                                        "ClassWithMembersAndTypes",
                                        "BinaryObjectString",
                                        "BinaryArray",
                                        "MemberPrimitiveTyped",
                                        "MemberReference",
                                        "ObjectNull",
                                        "MessageEnd",
                                        "BinaryLibrary",
                                        "ObjectNullMultiple256",
                                        "ObjectNullMultiple",
                                        "ArraySinglePrimitive",
                                        "ArraySingleObject",
                                        "ArraySingleString"};
    return code < std::size(names) ? names[code] : nullptr;
}

// Wording for error messages: code 9 becomes "a MemberReference record", code 40 "the unknown
// record type 40".
std::string RecordText(std::uint8_t code) {
    const char* name = RecordName(code);
    return name ? std::string("a ") + name + " record" : "the unknown record type " + std::to_string(code);
}

// Holds the cursor and all tables of one read. The input is only viewed, so it must stay alive
// until Run returns; the Graph gets its own copies of the strings. Run moves the graph out at the
// end, so a Reader serves one run.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, const Limits& limits) : _bytes(bytes), _limits(limits) {}

    Graph Run() {
        // 1. The header: the first record, naming the root.
        const std::size_t start = _pos;
        // The header is 17 bytes: the type byte and four Int32 values, namely root id, header id,
        // major and minor version. The root id is only stored here, as its object comes later.
        if (U8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            throw FormatError("the stream does not start with a header record", start);
        _graph.rootId = I32();
        (void)I32();  // header id: only remoting headers use it
        const std::int32_t major = I32();
        const std::int32_t minor = I32();
        if (major != 1 || minor != 0)
            throw FormatError(
                "unsupported format version " + std::to_string(major) + "." + std::to_string(minor), start);

        // 2. Top-level records up to the message end.
        for (;;) {
            // Taken before the type byte is read, so that errors about a record point at its
            // start.
            const std::size_t at = _pos;
            const std::uint8_t code = U8();
            if (code == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
            if (code == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                ReadLibrary();
                continue;
            }
            // Null, reference and typed-primitive records make sense only as a value inside a
            // class or array, so they are refused here.
            if (!IsObjectRecord(code))
                throw FormatError(RecordText(code) + " cannot stand at the top level", at);
            ReadObject(code, at, 0);
        }
        // The message end must be the last byte; anything behind it is an error, not a second
        // message.
        if (_pos != _bytes.size())
            throw FormatError(std::to_string(_bytes.size() - _pos) + " bytes follow the message end", _pos);

        // 3. Every reference, the root's too, must name an object of the stream.
        for (const auto& [id, at] : _references)
            if (!_graph.Find(id))
                throw FormatError("a reference to the undefined object " + std::to_string(id), at);
        // The root id is not in `_references`, so it needs its own check. It has no record
        // position to report, hence offset 0.
        if (!_graph.Root())
            throw FormatError("the root object " + std::to_string(_graph.rootId) + " is missing", 0);
        return std::move(_graph);
    }

private:
    // -- raw values, each checked against what is left

    std::size_t Remaining() const { return _bytes.size() - _pos; }

    // Compares against what is left instead of adding to `_pos`, so a huge `n` cannot wrap around.
    // `_pos` moves only after such a check and never passes the end, which keeps Remaining from
    // underflowing.
    void Need(std::size_t n, const char* what) {
        if (n > Remaining())
            throw FormatError(std::string(what) + " needs " + std::to_string(n) + " bytes, " +
                                  std::to_string(Remaining()) + " are left",
                              _pos);
    }

    std::uint8_t U8() {
        Need(1, "a byte");
        return _bytes[_pos++];
    }

    // Assembles `n` bytes, at most 8, with the lowest first: 10 27 00 00 gives 0x2710, or 10000.
    // The result is zero-extended, so an Int16 of -1 comes back as 0xFFFF and whoever reads the
    // bits must narrow them to the signed type.
    std::uint64_t Raw(std::size_t n) {
        Need(n, "a value");
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(_bytes[_pos + i]) << (8 * i);
        _pos += n;
        return v;
    }

    std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Raw(4))); }

    /// A count that must be at least 0 and at most what `perItem` bytes each can still hold.
    std::int32_t Count(const char* what, std::size_t perItem) {
        const std::size_t at = _pos;
        const std::int32_t n = I32();
        if (n < 0) throw FormatError(std::string(what) + " " + std::to_string(n) + " is negative", at);
        // Dividing what is left avoids the overflow that multiplying the count could cause. A
        // `perItem` of 0 skips this test, as the array lengths need: a run of 200 nulls takes just
        // two bytes.
        if (perItem > 0 && static_cast<std::size_t>(n) > Remaining() / perItem)
            throw FormatError(std::string(what) + " " + std::to_string(n) + " is more than the " +
                                  std::to_string(Remaining()) + " bytes left can hold",
                              at);
        return n;
    }

    // A length in groups of 7 bits, lowest first, with the top bit of each byte saying that
    // another follows, then that many bytes. AC 02 means 0x2C + (2 << 7) = 300. The bytes are
    // copied as they stand, without a check that they are UTF-8.
    std::string String() {
        const std::size_t at = _pos;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t b = U8();
            // The fifth byte holds the top bits and ends the prefix.
            if (i == 4 && (b & 0xF8) != 0) throw FormatError("a string length beyond 2^31 - 1", at);
            // The fifth byte is at most 7 here, so it fills bits 28 to 30, and its continuation
            // bit is clear, which ends the loop. The length thus fits a positive Int32.
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        // Checked before the string is built, so a false length neither allocates memory nor reads
        // past the input.
        if (length > Remaining())
            throw FormatError("a string of " + std::to_string(length) + " bytes runs past the end (" +
                                  std::to_string(Remaining()) + " bytes left)",
                              at);
        std::string s(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
        _pos += length;
        return s;
    }

    PrimitiveType ReadPrimitiveType() {
        const std::size_t at = _pos;
        const std::uint8_t code = U8();
        if (!IsPrimitiveType(code))
            throw FormatError("the unknown primitive type " + std::to_string(code), at);
        return static_cast<PrimitiveType>(code);
    }

    // Reads the bare value, with no record or type byte in front; the type comes from the class,
    // the array or a typed record. How `bits` is to be read depends on the type: raw stream bits,
    // a code point for Char, an index for Decimal.
    Value Primitive(PrimitiveType type) {
        Value v;
        v.kind = Value::Kind::Primitive;
        v.primitive = type;
        if (type == PrimitiveType::Decimal) {
            // A decimal is text in the stream and does not fit 64 bits, so the text goes to the
            // graph's list and `bits` holds its index: the first decimal gets 0, the next 1.
            // Removing or reordering entries would break those indexes.
            _graph.decimals.push_back(String());
            v.bits = _graph.decimals.size() - 1;
        } else if (type == PrimitiveType::Char) {
            v.bits = Utf8Char();
        } else {
            v.bits = Raw(PrimitiveSize(type));
        }
        return v;
    }

    // Decodes one char, whose length only its first byte tells. E2 82 AC: the lead announces 2
    // more bytes and gives 2, then (2 << 6) | 2 = 0x82, then (0x82 << 6) | 0x2C = 0x20AC.
    std::uint32_t Utf8Char() {
        const std::size_t at = _pos;
        const std::uint8_t lead = U8();
        int extra = lead < 0x80             ? 0
                    : (lead & 0xE0) == 0xC0 ? 1
                    : (lead & 0xF0) == 0xE0 ? 2
                    : (lead & 0xF8) == 0xF0 ? 3
                                            : -1;
        if (extra < 0) throw FormatError("a char that is not UTF-8", at);
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three bytes to follow.
        std::uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int i = 0; i < extra; ++i) {
            const std::uint8_t b = U8();
            if ((b & 0xC0) != 0x80) throw FormatError("a char that is not UTF-8", at);
            cp = (cp << 6) | (b & 0x3F);
        }
        return cp;
    }

    // -- budget and ids

    void Spend(std::size_t values) {
        // One budget for the whole stream, shared by class members and array items and charged
        // before room for them is reserved. Since `_valuesUsed` never exceeds the limit, the
        // subtraction cannot wrap: with a limit of 100 and 90 used, 10 more pass and 11 are
        // refused.
        if (values > _limits.maxValues - _valuesUsed)
            throw FormatError("more than " + std::to_string(_limits.maxValues) + " values in the stream",
                              _pos);
        _valuesUsed += values;
    }

    /// Claims `id` for a new object before its content is read, so nested records cannot take it.
    Object& Claim(std::int32_t id, std::size_t at) {
        // try_emplace leaves an existing entry alone, so a repeated id is reported and the first
        // object is not overwritten.
        auto [it, fresh] = _graph.objects.try_emplace(id);
        if (!fresh) throw FormatError("the object id " + std::to_string(id) + " is used twice", at);
        return it->second;
    }

    // The records that define an object with an id. ReadObject relies on this test: whatever is no
    // string or array there goes to ReadClass, so a record added here needs a branch there too.
    static bool IsObjectRecord(std::uint8_t code) {
        switch (static_cast<RecordType>(code)) {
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

    // -- records

    void ReadLibrary() {
        // A library must come before the first class that names it, because Library looks the id
        // up at once. Library ids have a table of their own and do not clash with object ids.
        const std::size_t at = _pos;
        const std::int32_t id = I32();
        std::string name = String();
        if (!_libraries.try_emplace(id, std::move(name)).second)
            throw FormatError("the library id " + std::to_string(id) + " is used twice", at);
    }

    const std::string& Library(std::int32_t id, std::size_t at) {
        auto it = _libraries.find(id);
        if (it == _libraries.end()) throw FormatError("the undefined library " + std::to_string(id), at);
        return it->second;
    }

    // Reads what follows a type byte, and how much that is depends on the type: a primitive code,
    // a class name, a class name with a library id, or nothing. Reading too much or too little
    // would shift everything after it. Writer::AdditionalInfo is the counterpart.
    MemberType ReadTypeInfo(BinaryType type) {
        MemberType t;
        t.binaryType = type;
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                t.primitive = ReadPrimitiveType();
                break;
            case BinaryType::SystemClass:
                t.className = String();
                break;
            case BinaryType::Class: {
                t.className = String();
                const std::size_t at = _pos;
                t.libraryId = I32();
                (void)Library(t.libraryId, at);
                break;
            }
            default:
                break;
        }
        return t;
    }

    BinaryType ReadBinaryType() {
        const std::size_t at = _pos;
        const std::uint8_t code = U8();
        // PrimitiveArray is taken as the highest code, so one comparison guards the cast.
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
            throw FormatError("the unknown member type " + std::to_string(code), at);
        return static_cast<BinaryType>(code);
    }

    /// Reads one object record whose type byte (at `at`) was read; returns its id.
    std::int32_t ReadObject(std::uint8_t code, std::size_t at, int depth) {
        // Top-level objects have depth 0 and each nested one adds 1. Nesting is real recursion
        // through ValueRecord, so this limit is what bounds the call stack; with a limit of 2, an
        // object in an object in an object still passes.
        if (depth > _limits.maxDepth)
            throw FormatError("objects nested more than " + std::to_string(_limits.maxDepth) + " deep", at);
        switch (static_cast<RecordType>(code)) {
            case RecordType::BinaryObjectString: {
                const std::int32_t id = I32();
                // The id is claimed before the text is read, as for classes and arrays.
                Object& slot = Claim(id, at);
                slot = String();
                return id;
            }
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
            case RecordType::BinaryArray:
                return ReadArray(static_cast<RecordType>(code), at, depth);
            default:
                return ReadClass(static_cast<RecordType>(code), at, depth);
        }
    }

    // Either reuses the layout of an earlier class record or reads a new one, then reads one value
    // for each member in the layout's order.
    std::int32_t ReadClass(RecordType type, std::size_t at, int depth) {
        std::shared_ptr<const ClassMetadata> metadata;
        std::int32_t id = 0;
        if (type == RecordType::ClassWithId) {
            id = I32();
            const std::size_t metaAt = _pos;
            const std::int32_t metadataId = I32();
            // The lookup is by the id of the object whose record spelled the layout out. A
            // ClassWithId object adds no entry of its own, so later records cannot name it as
            // their source.
            auto it = _metadata.find(metadataId);
            if (it == _metadata.end())
                throw FormatError(
                    "a class record reuses the undefined metadata " + std::to_string(metadataId), metaAt);
            metadata = it->second;
        } else {
            auto meta = std::make_shared<ClassMetadata>();
            id = I32();
            meta->name = String();
            // Every member takes at least its name's length byte.
            const std::int32_t count = Count("the member count", 1);
            meta->memberNames.reserve(static_cast<std::size_t>(count));
            for (std::int32_t i = 0; i < count; ++i) meta->memberNames.push_back(String());
            // Without types, each value must come as a record, primitives too; with types,
            // primitive members are written bare.
            meta->typed = type == RecordType::SystemClassWithMembersAndTypes ||
                          type == RecordType::ClassWithMembersAndTypes;
            if (meta->typed) {
                // Each member has one type byte, so a short stream fails here with a clear message
                // before the vectors are sized.
                Need(static_cast<std::size_t>(count), "the member types");
                std::vector<BinaryType> kinds;
                kinds.reserve(static_cast<std::size_t>(count));
                // The type bytes of all members come first and the extra details of all members
                // after them, so this takes two passes and the kinds must be kept in between.
                for (std::int32_t i = 0; i < count; ++i) kinds.push_back(ReadBinaryType());
                meta->memberTypes.reserve(kinds.size());
                for (BinaryType k : kinds) meta->memberTypes.push_back(ReadTypeInfo(k));
            }
            if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
                const std::size_t libAt = _pos;
                meta->library = Library(I32(), libAt);
            }
            // Registered before the values are read, so that a nested object of the same class,
            // such as the next node of a list, can already reuse this layout with ClassWithId.
            // Objects share the metadata through the pointer.
            if (!_metadata.try_emplace(id, meta).second)
                throw FormatError("the object id " + std::to_string(id) + " is used twice", at);
            metadata = std::move(meta);
        }

        Object& slot = Claim(id, at);
        // The slot holds an object without values until all of them are read. A member that refers
        // back to this id is only noted in `_references`, not followed, so cycles need no special
        // care.
        slot = ClassObject{metadata, {}};
        ClassObject obj{metadata, {}};
        const std::size_t count = metadata->memberNames.size();
        Spend(count);
        obj.values.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            // The choice must follow the layout exactly: a bare primitive has no type byte, and
            // reading it as a record would take its first data byte for a record code.
            if (metadata->typed && metadata->memberTypes[i].binaryType == BinaryType::Primitive)
                obj.values.push_back(Primitive(metadata->memberTypes[i].primitive));
            else
                obj.values.push_back(ValueRecord(depth, nullptr));
        }
        // `slot` stays valid: map nodes never move.
        slot = std::move(obj);
        return id;
    }

    // Reads the shape first, which differs by record type, then claims the id and reads `total`
    // items into one flat list in stream order.
    std::int32_t ReadArray(RecordType type, std::size_t at, int depth) {
        ArrayObject array;
        const std::int32_t id = I32();
        std::size_t total = 0;
        switch (type) {
            case RecordType::ArraySinglePrimitive: {
                // The length is not measured against the bytes left here because the item type is
                // still to come; the budget and the check on primitives below do that.
                const std::int32_t length = Count("the array length", 0);
                array.itemType.binaryType = BinaryType::Primitive;
                array.itemType.primitive = ReadPrimitiveType();
                array.lengths = {length};
                total = static_cast<std::size_t>(length);
                break;
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                const std::int32_t length = Count("the array length", 0);
                array.itemType.binaryType =
                    type == RecordType::ArraySingleObject ? BinaryType::Object : BinaryType::String;
                array.lengths = {length};
                total = static_cast<std::size_t>(length);
                break;
            }
            default: {
                const std::size_t kindAt = _pos;
                const std::uint8_t kind = U8();
                if (kind > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset))
                    throw FormatError("the unknown array kind " + std::to_string(kind), kindAt);
                array.arrayType = static_cast<BinaryArrayType>(kind);
                const std::size_t rankAt = _pos;
                const std::int32_t rank = I32();
                const bool multi = array.arrayType == BinaryArrayType::Rectangular ||
                                   array.arrayType == BinaryArrayType::RectangularOffset;
                // Only the rectangular kinds may have several dimensions; a jagged array is a
                // one-dimensional array whose items are arrays. The upper bound of 32 also keeps
                // the loop over the lengths short.
                if (rank < 1 || rank > 32 || (!multi && rank != 1))
                    throw FormatError("the array rank " + std::to_string(rank), rankAt);
                // Starts at 1 as a product: lengths 3 and 4 give 12 items. A length of 0 makes the
                // whole array empty, while all lengths are still read and kept.
                total = 1;
                for (std::int32_t i = 0; i < rank; ++i) {
                    const std::int32_t length = Count("the array length", 0);
                    array.lengths.push_back(length);
                    // Checked against the budget as it grows, so the product cannot overflow.
                    total *= static_cast<std::size_t>(length);
                    if (total > _limits.maxValues)
                        throw FormatError(
                            "an array of more than " + std::to_string(_limits.maxValues) + " items", at);
                }
                // These kinds carry one lower bound per dimension between the lengths and the item
                // type. The values are dropped, but they must be consumed or the item type would
                // be read from them.
                const bool offset = array.arrayType == BinaryArrayType::SingleOffset ||
                                    array.arrayType == BinaryArrayType::JaggedOffset ||
                                    array.arrayType == BinaryArrayType::RectangularOffset;
                if (offset)
                    for (std::int32_t i = 0; i < rank; ++i) (void)I32();  // lower bounds
                array.itemType = ReadTypeInfo(ReadBinaryType());
                break;
            }
        }

        Object& slot = Claim(id, at);
        slot = ArrayObject{};
        Spend(total);
        if (array.itemType.binaryType == BinaryType::Primitive) {
            // Char and Decimal have size 0 but take at least one byte each, so 1 is a true lower
            // bound for them and keeps the division below valid. Ten Int32 items need 40 bytes
            // left.
            const std::size_t size = std::max<std::size_t>(PrimitiveSize(array.itemType.primitive), 1);
            if (total > Remaining() / size)
                throw FormatError("an array of " + std::to_string(total) + " primitives runs past the end",
                                  at);
            // Reserving the full length is fine only because the check above has shown that the
            // stream can hold that many items.
            array.items.reserve(total);
            for (std::size_t i = 0; i < total; ++i)
                array.items.push_back(Primitive(array.itemType.primitive));
        } else {
            // Items are records; a null run stands for several. Growth follows what is read,
            // so a large declared length alone allocates nothing.
            while (array.items.size() < total) {
                std::int32_t run = 0;
                const std::size_t itemAt = _pos;
                Value v = ValueRecord(depth, &run);
                // A run of 0 means one ordinary value. For a null run the returned value is
                // ignored and `run` nulls are added instead: with 2 of 5 items read, a run of 3
                // fits and 4 is refused.
                if (run > 0) {
                    if (static_cast<std::size_t>(run) > total - array.items.size())
                        throw FormatError("a run of " + std::to_string(run) + " nulls overfills the array",
                                          itemAt);
                    array.items.insert(array.items.end(), static_cast<std::size_t>(run), Value{});
                } else {
                    array.items.push_back(v);
                }
            }
        }
        slot = std::move(array);
        return id;
    }

    /// A member value or array item written as a record. `nullRun` is set only in arrays,
    /// where a null-multiple record stands for that many items.
    Value ValueRecord(int depth, std::int32_t* nullRun) {
        for (;;) {
            const std::size_t at = _pos;
            const std::uint8_t code = U8();
            switch (static_cast<RecordType>(code)) {
                // A library record may stand right before the value that needs it. It yields no
                // value itself, so the loop goes on to the next record.
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    continue;
                case RecordType::MemberPrimitiveTyped:
                    return Primitive(ReadPrimitiveType());
                case RecordType::MemberReference: {
                    Value v;
                    v.kind = Value::Kind::Reference;
                    v.id = I32();
                    // The target may be defined later in the stream, so it is not looked up here;
                    // the position is kept for the error message if it never turns up.
                    _references.emplace_back(v.id, at);
                    return v;
                }
                case RecordType::ObjectNull:
                    return Value{};
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    // A class member is a single slot, so a run of nulls is refused there, even a
                    // run of one.
                    if (!nullRun) throw FormatError(RecordText(code) + " outside an array", at);
                    const std::int32_t run =
                        code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256) ? U8() : I32();
                    // The Int32 form can be negative or 0. A 0 would leave the caller unable to
                    // tell the run from an ordinary value.
                    if (run < 1) throw FormatError("a run of " + std::to_string(run) + " nulls", at);
                    *nullRun = run;
                    return Value{};
                }
                default:
                    if (!IsObjectRecord(code))
                        throw FormatError(RecordText(code) + " in place of a value", at);
                    Value v;
                    v.kind = Value::Kind::Reference;
                    // A nested object goes into the graph like any other, and the value only
                    // refers to it. Users of the graph therefore need not care whether an object
                    // was written in place or by reference.
                    v.id = ReadObject(code, at, depth + 1);
                    return v;
            }
        }
    }

    std::span<const std::uint8_t> _bytes;
    // Next byte to read, between 0 and the size of the input.
    std::size_t _pos = 0;
    Limits _limits;
    std::size_t _valuesUsed = 0;
    Graph _graph;
    std::map<std::int32_t, std::string> _libraries;
    // Class layouts by the id of the object that introduced them; the pointers are shared with the
    // objects in the graph.
    std::map<std::int32_t, std::shared_ptr<const ClassMetadata>> _metadata;
    // Each reference read, as the target id and the offset of its record, for the check at the end
    // of Run.
    std::vector<std::pair<std::int32_t, std::size_t>> _references;
};

}  // namespace

// The result is complete or there is none: an error throws and the half-built graph goes with the
// Reader.
Graph Read(std::span<const std::uint8_t> bytes, const Limits& limits) {
    return Reader(bytes, limits).Run();
}

// ---------------------------------------------------------------- writing

void Writer::Byte(std::uint8_t value) {
    _bytes.push_back(value);
}

// Lowest byte first, as Reader::Raw expects: 300 is written as 2C 01 00 00. Shifting the unsigned
// copy keeps negative numbers well defined.
void Writer::Int32(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) _bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void Writer::Single(float value) {
    Int32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value)));
}

// The inverse of Reader::String: 300 becomes AC 02. The loop runs its body before testing, so an
// empty string still gets its one length byte, 00.
void Writer::LengthPrefixedString(std::string_view value) {
    auto length = static_cast<std::uint32_t>(value.size());
    do {
        std::uint8_t b = length & 0x7F;
        length >>= 7;
        if (length) b |= 0x80;
        _bytes.push_back(b);
    } while (length);
    _bytes.insert(_bytes.end(), value.begin(), value.end());
}

// The closing 1 and 0 are the major and minor version, the only pair that Reader::Run accepts.
void Writer::Header(std::int32_t rootId, std::int32_t headerId) {
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(headerId);
    Int32(1);
    Int32(0);
}

void Writer::Library(std::int32_t libraryId, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    Int32(libraryId);
    LengthPrefixedString(name);
}

// The start shared by the four class records that spell out their layout. The count must equal the
// number of names written after it, since the reader finds the end of the names by it.
void Writer::ClassInfo(std::int32_t objectId, std::string_view name, std::size_t memberCount) {
    Int32(objectId);
    LengthPrefixedString(name);
    Int32(static_cast<std::int32_t>(memberCount));
}

void Writer::AdditionalInfo(const MemberType& type) {
    switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            Byte(static_cast<std::uint8_t>(type.primitive));
            break;
        case BinaryType::SystemClass:
            LengthPrefixedString(type.className);
            break;
        case BinaryType::Class:
            LengthPrefixedString(type.className);
            Int32(type.libraryId);
            break;
        default:
            break;
    }
}

// Three passes, because the format groups by field and not by member: all names, all type bytes,
// then the details of those types that have any.
void Writer::MemberTypes(std::span<const Member> members) {
    for (const Member& m : members) LengthPrefixedString(m.name);
    for (const Member& m : members) Byte(static_cast<std::uint8_t>(m.type.binaryType));
    for (const Member& m : members) AdditionalInfo(m.type);
}

// The library id comes after all member data, and its Library record must have been written
// earlier. The values are not written here: the caller adds them next in member order, primitives
// bare through Primitive and the others as records.
void Writer::ClassWithMembersAndTypes(std::int32_t objectId, std::string_view name,
                                      std::span<const Member> members, std::int32_t libraryId) {
    Record(RecordType::ClassWithMembersAndTypes);
    ClassInfo(objectId, name, members.size());
    MemberTypes(members);
    Int32(libraryId);
}

void Writer::SystemClassWithMembersAndTypes(std::int32_t objectId, std::string_view name,
                                            std::span<const Member> members) {
    Record(RecordType::SystemClassWithMembersAndTypes);
    ClassInfo(objectId, name, members.size());
    MemberTypes(members);
}

// Carries names but no types, so the caller must write each value as a record, a primitive through
// PrimitiveTyped.
void Writer::ClassWithMembers(std::int32_t objectId, std::string_view name,
                              std::span<const std::string_view> members, std::int32_t libraryId) {
    Record(RecordType::ClassWithMembers);
    ClassInfo(objectId, name, members.size());
    for (std::string_view m : members) LengthPrefixedString(m);
    Int32(libraryId);
}

void Writer::SystemClassWithMembers(std::int32_t objectId, std::string_view name,
                                    std::span<const std::string_view> members) {
    Record(RecordType::SystemClassWithMembers);
    ClassInfo(objectId, name, members.size());
    for (std::string_view m : members) LengthPrefixedString(m);
}

// Repeats a layout without its names and types. `metadataId` must be the object id of an earlier
// record that spelled the layout out, not of another ClassWithId; the values follow in that
// layout's order.
void Writer::ClassWithId(std::int32_t objectId, std::int32_t metadataId) {
    Record(RecordType::ClassWithId);
    Int32(objectId);
    Int32(metadataId);
}

void Writer::String(std::int32_t objectId, std::string_view value) {
    Record(RecordType::BinaryObjectString);
    Int32(objectId);
    LengthPrefixedString(value);
}

// May point to an object that is written later; the id has to be defined somewhere before the
// message end.
void Writer::Reference(std::int32_t idRef) {
    Record(RecordType::MemberReference);
    Int32(idRef);
}

void Writer::Null() {
    Record(RecordType::ObjectNull);
}

// Picks the shorter form where the count fits a byte: 255 takes one count byte, 256 takes four. It
// belongs only among the items of a non-primitive array, and `count` must be at least 1 and no
// more than the items still open.
void Writer::NullMultiple(std::int32_t count) {
    if (count < 256) {
        Record(RecordType::ObjectNullMultiple256);
        Byte(static_cast<std::uint8_t>(count));
    } else {
        Record(RecordType::ObjectNullMultiple);
        Int32(count);
    }
}

// Writes the one-dimensional kind only: the fixed 1 is the rank, so exactly one length follows and
// no lower bounds. Items come next, bare for a primitive item type and as records otherwise.
void Writer::BinaryArray(std::int32_t objectId, std::int32_t length, const MemberType& itemType) {
    Record(RecordType::BinaryArray);
    Int32(objectId);
    Byte(static_cast<std::uint8_t>(BinaryArrayType::Single));
    Int32(1);
    Int32(length);
    Byte(static_cast<std::uint8_t>(itemType.binaryType));
    AdditionalInfo(itemType);
}

// The items follow as bare primitives, exactly `length` of them, with no null records between.
void Writer::ArraySinglePrimitive(std::int32_t objectId, std::int32_t length, PrimitiveType type) {
    Record(RecordType::ArraySinglePrimitive);
    Int32(objectId);
    Int32(length);
    Byte(static_cast<std::uint8_t>(type));
}

// The caller then writes records that fill `length` slots; a null run counts for as many slots as
// it stands for.
void Writer::ArraySingleObject(std::int32_t objectId, std::int32_t length) {
    Record(RecordType::ArraySingleObject);
    Int32(objectId);
    Int32(length);
}

void Writer::ArraySingleString(std::int32_t objectId, std::int32_t length) {
    Record(RecordType::ArraySingleString);
    Int32(objectId);
    Int32(length);
}

// For a primitive in a place that does not declare its type, such as an item of an object array.
// The type byte tells the reader how many bytes follow.
void Writer::PrimitiveTyped(PrimitiveType type, std::uint64_t bits) {
    Record(RecordType::MemberPrimitiveTyped);
    Byte(static_cast<std::uint8_t>(type));
    Primitive(type, bits);
}

// Emits the low bytes of `bits`, lowest first, as many as the type is wide: an Int16 takes two,
// and higher bits are ignored, so a sign-extended negative value is fine.
void Writer::Primitive(PrimitiveType type, std::uint64_t bits) {
    const std::size_t size = PrimitiveSize(type);
    for (std::size_t i = 0; i < size; ++i) _bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// Must be the last record: the reader stops here and refuses any bytes after it.
void Writer::MessageEnd() {
    Record(RecordType::MessageEnd);
}

}  // namespace engine::nrbf
