#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

/// Composite formatting: "{0}", "{1}", ... are replaced by the values in that order; "{{" and
/// "}}" stand for single braces. An index without a value, or a stray brace, throws
/// `std::invalid_argument` naming the format.
std::string Format(std::string_view format, std::initializer_list<std::string_view> values);
/// The same, appending to `out` (which keeps its room, so a reused buffer allocates nothing once
/// it is large enough).
void AppendFormat(std::string& out, std::string_view format, std::initializer_list<std::string_view> values);

class StringBuilderExtensions {
public:
    /// Appends the format filled with the values, then a line end.
    static void AppendLineFormat(std::string& builder, std::string_view format,
                                 std::initializer_list<std::string_view> values);
};

}  // namespace game
