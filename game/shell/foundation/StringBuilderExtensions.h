#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

/// One value for composite formatting: a text or a number.
class FormatArg {
public:
    enum class Kind : uint8_t { Text, Integer, Single, Double };

    FormatArg(std::string_view text) : _kind(Kind::Text), _text(text) {}
    FormatArg(const char* text) : _kind(Kind::Text), _text(text) {}
    FormatArg(const std::string& text) : _kind(Kind::Text), _text(text) {}
    template <typename T>
    requires std::integral<T> &&(!std::same_as<T, bool>)&&(!std::same_as<T, char>)FormatArg(T value)
        : _kind(Kind::Integer), _integer(static_cast<int64_t>(value)) {}
    FormatArg(float value) : _kind(Kind::Single), _number(value) {}
    FormatArg(double value) : _kind(Kind::Double), _number(value) {}

    Kind kind() const { return _kind; }
    std::string_view text() const { return _text; }
    int64_t integer() const { return _integer; }
    double number() const { return _kind == Kind::Integer ? static_cast<double>(_integer) : _number; }

private:
    Kind _kind;
    std::string_view _text;
    int64_t _integer = 0;
    double _number = 0.0;
};

/// Composite formatting, as the game's texts write it: "{index[,alignment][:format]}".
/// - index: the value, from 0;
/// - alignment: the least width, padded with spaces on the left, or on the right when negative
///   ("{0,5}", "{1,-3}");
/// - format, for numbers (ignored for texts): "F" or "Fn" (n decimals, 2 by default), "D" or
///   "Dn" (whole numbers, at least n digits), or a pattern of '0' (a digit always shown), '#'
///   (a digit shown when significant) and one '.', with plain characters before or after it
///   ("0.#" gives 1.5 as "1.5" and 2 as "2"). Halves round away from zero.
/// "{{" and "}}" stand for single braces. Without a format a number is written in the
/// shortest form that reads back the same ("0.1", "1E+20").
/// A bad format (an index without a value, a stray brace, an unsupported format) throws
/// `std::invalid_argument` naming the format, and the output is left as it was.
std::string Format(std::string_view format, std::initializer_list<FormatArg> values);
/// The same, appending to `out` (which keeps its room, so a reused buffer allocates nothing once
/// it is large enough).
void AppendFormat(std::string& out, std::string_view format, std::initializer_list<FormatArg> values);

class StringBuilderExtensions {
public:
    /// Appends the format filled with the values, then a line end. A bad format throws and
    /// leaves the builder unchanged.
    static void AppendLineFormat(std::string& builder, std::string_view format,
                                 std::initializer_list<FormatArg> values);
};

}  // namespace game
