#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A parsed JSON value, read-only, for game code that reads small JSON texts (localization
/// tables) without reaching the JSON library. Lookups of a missing member or element, or of the
/// wrong kind, give a null value or the fallback instead of failing.
class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    JsonValue() = default;

    Type type() const { return _type; }
    bool isNull() const { return _type == Type::Null; }
    bool isBool() const { return _type == Type::Bool; }
    bool isNumber() const { return _type == Type::Number; }
    bool isString() const { return _type == Type::String; }
    bool isArray() const { return _type == Type::Array; }
    bool isObject() const { return _type == Type::Object; }

    bool AsBool(bool fallback = false) const { return isBool() ? _bool : fallback; }
    double AsNumber(double fallback = 0.0) const { return isNumber() ? _number : fallback; }
    /// The text of a string; "" for any other kind.
    const std::string& AsString() const { return _string; }

    /// Elements of an array, members of an object; 0 otherwise.
    size_t size() const { return _values.size(); }
    /// Element `index` of an array (a null value when out of range or not an array).
    const JsonValue& operator[](size_t index) const;
    /// Member `key` of an object, or null when there is none.
    const JsonValue* Find(std::string_view key) const;
    /// Member names of an object, in file order.
    const std::vector<std::string>& keys() const { return _keys; }
    /// Elements of an array, or member values of an object (in the order of `keys`).
    const std::vector<JsonValue>& values() const { return _values; }

    static const JsonValue& Null();

private:
    friend struct JsonBuilder;
    Type _type = Type::Null;
    bool _bool = false;
    double _number = 0.0;
    std::string _string;
    std::vector<std::string> _keys;
    std::vector<JsonValue> _values;
};

/// Parses a JSON text under the rules of every file the engine reads: malformed text, a key
/// given twice in one object and nesting deeper than 256 levels are refused. Then returns
/// nothing and, when `error` is given, sets it to what is wrong and where.
std::optional<JsonValue> ParseJson(std::string_view text, std::string* error = nullptr);

/// Reads a text that is one list element by element under the rules of `ParseJson`, handing
/// each element and its index to `each` as soon as it is read, so that a long list is never
/// held whole. Returns what is wrong, empty on success: `notAList` when the text is not a
/// list, the error `each` returned (which stops the reading), or the parse error.
std::string ParseJsonList(std::string_view text,
                          const std::function<std::string(const JsonValue& element, size_t index)>& each,
                          std::string_view notAList);

/// `text` as a JSON string literal with its quotes, on one line: quotes, backslashes and
/// control characters are escaped, and bytes that are not UTF-8 become U+FFFD.
std::string QuoteJson(std::string_view text);

}  // namespace engine
