#include "game/shell/foundation/StringBuilderExtensions.h"

#include <stdexcept>

namespace game {

namespace {
[[noreturn]] void Bad(std::string_view format, const char* why) {
    throw std::invalid_argument("Input string was not in a correct format (" + std::string(why) + "): '" +
                                std::string(format) + "'");
}
}  // namespace

void AppendFormat(std::string& out, std::string_view format, std::initializer_list<std::string_view> values) {
    const size_t n = format.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            Bad(format, "unmatched '}'");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        size_t j = i + 1;
        size_t index = 0;
        bool digits = false;
        while (j < n && format[j] >= '0' && format[j] <= '9') {
            index = index * 10 + static_cast<size_t>(format[j] - '0');
            digits = true;
            ++j;
        }
        if (!digits || j >= n || format[j] != '}') Bad(format, "bad placeholder");
        if (index >= values.size()) Bad(format, "index without a value");
        out += *(values.begin() + index);
        i = j;
    }
}

std::string Format(std::string_view format, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(format.size() + 16);
    AppendFormat(out, format, values);
    return out;
}

void StringBuilderExtensions::AppendLineFormat(std::string& builder, std::string_view format,
                                               std::initializer_list<std::string_view> values) {
    AppendFormat(builder, format, values);
    builder += '\n';
}

}  // namespace game
