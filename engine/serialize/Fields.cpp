#include "engine/serialize/Fields.h"

#include <cctype>

namespace engine {

const std::string* EnumNames::NameOf(int64_t value) const {
    for (const auto& [n, v] : values)
        if (v == value) return &n;
    return nullptr;
}

std::optional<int64_t> EnumNames::ValueOf(std::string_view name) const {
    for (const auto& [n, v] : values)
        if (n == name) return v;
    return std::nullopt;
}

std::string EnumNames::List() const {
    std::string out;
    for (const auto& [n, v] : values) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

namespace detail {

std::string ShortTypeName(const std::type_info& type) {
    // Drop namespace and class qualifiers: messages name types as content writes them.
    std::string full = DemangledName(type);
    std::string out;
    size_t wordStart = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            out.resize(wordStart);
            ++i;
            continue;
        }
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) wordStart = out.size() + 1;
        out += c;
    }
    return out;
}

}  // namespace detail

}  // namespace engine
