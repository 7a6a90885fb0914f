/*
 * Maps enum values to names and back by scanning the name table in order, and shortens demangled
 * type names for messages. The first matching entry wins, except that the parts of a flags text
 * have their values ORed together. A failed lookup gives null or nullopt, so callers must test the
 * result.
 */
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
    if (!flags || name.find('|') == std::string_view::npos) return std::nullopt;
    int64_t combined = 0;
    size_t start = 0;
    // The bound includes size() itself, so a trailing bar still yields one empty part: "Cannon|"
    // is rejected unless some value has an empty name.
    while (start <= name.size()) {
        size_t end = name.find('|', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        const std::string* found = nullptr;
        for (const auto& [n, v] : values)
            if (n == part) {
                found = &n;
                combined |= v;
            }
        if (!found) return std::nullopt;
        start = end + 1;
    }
    return combined;
}

bool EnumNames::Holds(int64_t value) const {
    if (NameOf(value)) return true;
    if (!flags) return false;
    int64_t bits = 0;
    for (const auto& [n, v] : values) bits |= v;
    // With named bits 1 and 4, the value 5 leaves nothing over and passes, while 6 leaves 2 and
    // fails; 0 passes for flags even without a name.
    return (value & ~bits) == 0;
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
            // Cuts the output back to where the current word began, so "std::vector<engine::Wave>"
            // ends as "vector<Wave>".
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
