/*
 * Converts the JSON library's parsed tree into JsonValue, so that callers never touch library
 * types. Text is parsed by the detail functions, which enforce the key and nesting rules, and
 * JsonBuilder then copies the result recursively. The list reader does this one element at a time.
 */
#include "engine/platform/Json.h"

#include <nlohmann/json.hpp>

#include "engine/platform/JsonText.h"

namespace engine {

struct JsonBuilder {
    static JsonValue From(const nlohmann::ordered_json& j) {
        JsonValue v;
        if (j.is_boolean()) {
            v._type = JsonValue::Type::Bool;
            v._bool = j.get<bool>();
        } else if (j.is_number()) {
            // Integers come here too and become doubles, exact only up to 2^53: 9007199254740993
            // reads as 9007199254740992.
            v._type = JsonValue::Type::Number;
            v._number = j.get<double>();
        } else if (j.is_string()) {
            v._type = JsonValue::Type::String;
            v._string = j.get<std::string>();
        } else if (j.is_array()) {
            v._type = JsonValue::Type::Array;
            v._values.reserve(j.size());
            for (const auto& element : j) v._values.push_back(From(element));
        } else if (j.is_object()) {
            v._type = JsonValue::Type::Object;
            v._keys.reserve(j.size());
            v._values.reserve(j.size());
            for (auto it = j.begin(); it != j.end(); ++it) {
                // Keys and values grow in step: Find relies on member i having its name and value
                // at the same index.
                v._keys.push_back(it.key());
                v._values.push_back(From(it.value()));
            }
        }
        // A JSON null matches no branch and leaves the default, Null.
        return v;
    }
};

const JsonValue& JsonValue::Null() {
    // One shared object, so the references handed out for failed lookups never dangle.
    static const JsonValue null;
    return null;
}

const JsonValue& JsonValue::operator[](size_t index) const {
    // An object with two members has size() 2, yet [0] on it is null; its members are reached by
    // Find or values().
    if (!isArray() || index >= _values.size()) return Null();
    return _values[index];
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    if (!isObject()) return nullptr;
    // A linear search, so its cost grows with the number of members.
    for (size_t i = _keys.size(); i-- > 0;)
        if (_keys[i] == key) return &_values[i];
    return nullptr;
}

std::optional<JsonValue> ParseJson(std::string_view text, std::string* error) {
    // ordered_json keeps the members in file order; the nesting is bounded, so From may recurse.
    nlohmann::ordered_json parsed;
    // An empty message means success; `error` is then left as it was. The false refuses comments
    // in the text.
    if (std::string why = detail::ParseOrderedJsonText(text, &parsed, false); !why.empty()) {
        if (error) *error = std::move(why);
        return std::nullopt;
    }
    return JsonBuilder::From(parsed);
}

std::string ParseJsonList(std::string_view text,
                          const std::function<std::string(const JsonValue& element, size_t index)>& each,
                          std::string_view notAList) {
    size_t index = 0;
    const std::function<std::string(void*)> handOn = [&](void* element) {
        // The pointer is to an ordered_json, the type the list parser builds with. The JsonValue
        // is a temporary that ends with this call, so `each` must copy what it keeps.
        return each(JsonBuilder::From(*static_cast<const nlohmann::ordered_json*>(element)), index++);
    };
    return detail::ParseOrderedJsonListText(text, handOn, notAList);
}

std::string QuoteJson(std::string_view text) {
    // Indent -1 keeps it on one line, false leaves valid UTF-8 unescaped, and `replace`
    // substitutes bad bytes where the default handler would throw.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
