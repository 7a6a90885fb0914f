/*
 * Fills patterns such as "{0,8:F2}" with numbers and texts, appending to a `std::string`. `Fill`
 * walks the pattern and parses each placeholder, `Render` turns the value into characters, for
 * laid-out numbers by way of `PutNumber` and `Digits`, and `Fill` pads the result to its
 * alignment. A malformed pattern throws through `Bad`, and `AppendFormat` then cuts the output
 * back to its earlier length. The decimal point is '.' whatever the locale.
 */
#include "game/shell/foundation/StringBuilderExtensions.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace game {

namespace {

// Callers rely on this not returning: the code after a failed check uses the checked values
// without testing them again.
[[noreturn]] void Bad(std::string_view format, const char* why) {
    throw std::invalid_argument("Input string was not in a correct format (" + std::string(why) + "): '" +
                                std::string(format) + "'");
}

// Index and alignment are at most this (as the platform's own formatting limits them).
constexpr size_t kLimit = 1000000;

// A rendered value, without allocating.
struct Rendered {
    // The largest double has 309 integer digits; with a sign, a point, 99 decimals and 64
    // characters of literal text that makes 474, which fits.
    char buffer[512];
    size_t size = 0;
    void Put(char c) {
        // Characters past the end are dropped, never written out of bounds.
        if (size < sizeof buffer) buffer[size++] = c;
    }
    void Put(std::string_view s) {
        for (char c : s) Put(c);
    }
    std::string_view view() const { return {buffer, size}; }
};

// How a number is laid out: at least `minInt` integer digits, between `minFrac` and `maxFrac`
// decimals, with literal text around it.
struct NumberLayout {
    // "0.0##" becomes `minInt` 1, `minFrac` 1, `maxFrac` 3: 2 shows as "2.0" and 2.125 as "2.125".
    int minInt = 1;
    int minFrac = 0;
    int maxFrac = 0;
    std::string_view prefix, suffix;
};

// The decimal digits of |value| rounded to `decimals` places, halves away from zero. Rounding
// starts from the shortest text that reads back as the value (at its own precision), so a
// value written as 2.675 shows as 2.68, as its author expects.
void Digits(double value, bool single, int decimals, Rendered& intDigits, Rendered& fracDigits) {
    // Fixed notation without an exponent is long: 309 digits for the largest double, and over 320
    // characters for the tiniest.
    char raw[400];
    // A single is narrowed back first: 0.1f then reads "0.1", while its double value would read
    // "0.10000000149011612".
    auto [end, ec] = single
                         ? std::to_chars(raw, raw + sizeof raw, std::fabs(static_cast<float>(value)),
                                         std::chars_format::fixed)
                         : std::to_chars(raw, raw + sizeof raw, std::fabs(value), std::chars_format::fixed);
    std::string_view text(raw, ec == std::errc() ? static_cast<size_t>(end - raw) : 0);
    const size_t dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    std::string_view frac = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    // Digits kept, as one run, then rounded by the first dropped one.
    char kept[1 + 400 + 99];
    size_t n = 0;
    kept[n++] = '0';  // room for a carry
    for (char c : whole) kept[n++] = c;
    // Decimals the text does not have are filled with zeros, so exactly `decimals` digits follow
    // the whole part.
    for (int i = 0; i < decimals; ++i) kept[n++] = static_cast<size_t>(i) < frac.size() ? frac[i] : '0';
    // 2.675 to two places keeps "0267"; the dropped '5' makes it "0268", that is 2 and 68. 9.99 to
    // one place keeps "099" and carries through to "100", that is 10 and 0. The leading '0' always
    // stops the carry.
    if (static_cast<size_t>(decimals) < frac.size() && frac[decimals] >= '5') {
        size_t i = n;
        while (i-- > 0) {
            if (kept[i] == '9') {
                kept[i] = '0';
            } else {
                ++kept[i];
                break;
            }
        }
    }
    // Counted from the end, so a carry into the spare digit needs no special case. Leading zeros
    // are then skipped, which leaves the integer digits empty for a value below 1; `PutNumber`
    // pads them to `minInt`.
    const size_t wholeEnd = n - static_cast<size_t>(decimals);
    size_t first = 0;
    while (first < wholeEnd && kept[first] == '0') ++first;
    for (size_t i = first; i < wholeEnd; ++i) intDigits.Put(kept[i]);
    for (size_t i = wholeEnd; i < n; ++i) fracDigits.Put(kept[i]);
}

void PutNumber(double value, bool single, const NumberLayout& layout, Rendered& out) {
    out.Put(layout.prefix);
    if (std::isnan(value)) {
        out.Put("NaN");
    } else if (std::isinf(value)) {
        out.Put(value < 0 ? "-Infinity" : "Infinity");
    } else {
        Rendered intDigits, fracDigits;
        Digits(value, single, layout.maxFrac, intDigits, fracDigits);
        size_t fracSize = fracDigits.size;
        // Drops trailing zeros down to the required decimals; the optional '#' places vanish this
        // way.
        while (fracSize > static_cast<size_t>(layout.minFrac) && fracDigits.buffer[fracSize - 1] == '0')
            --fracSize;
        // The sign depends on the rounded digits: -0.001 with two decimals shows as "0.00", not
        // "-0.00".
        bool nonZero = false;
        for (char c : intDigits.view()) nonZero = nonZero || c != '0';
        for (size_t i = 0; i < fracSize; ++i) nonZero = nonZero || fracDigits.buffer[i] != '0';
        if (value < 0 && nonZero) out.Put('-');
        // 7 laid out as "D3" has one digit and gets two zeros in front: "007".
        for (size_t i = intDigits.size; i < static_cast<size_t>(layout.minInt); ++i) out.Put('0');
        out.Put(intDigits.view());
        if (fracSize > 0) {
            out.Put('.');
            out.Put(std::string_view(fracDigits.buffer, fracSize));
        }
    }
    out.Put(layout.suffix);
}

// "F2", "D3": a letter and an optional count of at most two digits; -1 when not that form.
int StandardCount(std::string_view formatPart, std::string_view format) {
    // A lone letter gives -1, which lets the caller choose the default: two decimals for 'F', one
    // digit for 'D'.
    if (formatPart.size() == 1) return -1;
    if (formatPart.size() > 3) Bad(format, "format precision above 99");
    int n = 0;
    for (char c : formatPart.substr(1)) {
        if (c < '0' || c > '9') Bad(format, "unsupported format");
        n = n * 10 + (c - '0');
    }
    return n;
}

void Render(const FormatArg& value, std::string_view formatPart, std::string_view format, Rendered& out) {
    // A format part on a text value is ignored, not refused.
    if (value.kind() == FormatArg::Kind::Text) {
        out.size = 0;  // texts are copied straight from the value
        return;
    }
    if (formatPart.empty()) {
        if (value.kind() == FormatArg::Kind::Integer) {
            auto [end, ec] = std::to_chars(out.buffer, out.buffer + sizeof out.buffer, value.integer());
            out.size = static_cast<size_t>(end - out.buffer);
            return;
        }
        const double v = value.number();
        if (!std::isfinite(v)) {
            PutNumber(v, false, NumberLayout{}, out);
            return;
        }
        // Shortest text that reads back the same, at the value's own precision.
        auto [end, ec] =
            value.kind() == FormatArg::Kind::Single
                ? std::to_chars(out.buffer, out.buffer + sizeof out.buffer, static_cast<float>(v))
                : std::to_chars(out.buffer, out.buffer + sizeof out.buffer, v);
        out.size = static_cast<size_t>(end - out.buffer);
        // `std::to_chars` writes a lower-case exponent; 1e20 comes out as "1E+20".
        for (size_t i = 0; i < out.size; ++i)
            if (out.buffer[i] == 'e') out.buffer[i] = 'E';
        return;
    }
    const bool single = value.kind() == FormatArg::Kind::Single;
    const char letter = formatPart[0];
    // A leading letter always means a standard format, so a pattern cannot begin with literal
    // letters, though they may follow the digits, as in "0.0 m".
    if ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) {
        const int count = StandardCount(formatPart, format);
        if (letter == 'F' || letter == 'f') {
            const int decimals = count < 0 ? 2 : count;
            PutNumber(value.number(), single, NumberLayout{1, decimals, decimals, {}, {}}, out);
            return;
        }
        if (letter == 'D' || letter == 'd') {
            if (value.kind() != FormatArg::Kind::Integer) Bad(format, "'D' needs a whole number");
            PutNumber(value.number(), false, NumberLayout{count < 0 ? 1 : count, 0, 0, {}, {}}, out);
            return;
        }
        Bad(format, "unsupported format");
    }
    // A pattern: literal text, then '0', '#' and one '.', then literal text.
    const size_t first = formatPart.find_first_of("0#.");
    const size_t last = formatPart.find_last_of("0#.");
    // Has to come before the layout is built, which uses both positions to cut out the literal
    // text.
    if (first == std::string_view::npos) Bad(format, "a number pattern needs '0' or '#'");
    NumberLayout layout{0, 0, 0, formatPart.substr(0, first), formatPart.substr(last + 1)};
    if (layout.prefix.size() + layout.suffix.size() > 64) Bad(format, "number pattern too long");
    // These characters have special meanings in number patterns; they are refused rather than
    // printed as plain text.
    for (std::string_view literal : {layout.prefix, layout.suffix})
        if (literal.find_first_of("%,;\\'\"Ee") != std::string_view::npos) Bad(format, "unsupported format");
    const std::string_view body = formatPart.substr(first, last - first + 1);
    const size_t dot = body.find('.');
    const std::string_view whole = body.substr(0, dot);
    const std::string_view frac = dot == std::string_view::npos ? std::string_view() : body.substr(dot + 1);
    // Anything between the first and last placeholder must itself be one, so "#,##0" is refused,
    // as is a second point.
    if (body.find_first_not_of("0#.") != std::string_view::npos || frac.find('.') != std::string_view::npos)
        Bad(format, "unsupported format");
    if (frac.size() > 99) Bad(format, "format precision above 99");
    // Counts from the leftmost '0' to the point: "#00" requires two digits. Without a '0' the
    // minimum stays 0, and "#.0" shows 0.5 as ".5".
    if (const size_t zero = whole.find('0'); zero != std::string_view::npos)
        layout.minInt = static_cast<int>(whole.size() - zero);
    layout.maxFrac = static_cast<int>(frac.size());
    // The rightmost '0' makes every place before it required too: "#0#" after the point gives at
    // least two decimals and at most three.
    if (const size_t zero = frac.rfind('0'); zero != std::string_view::npos)
        layout.minFrac = static_cast<int>(zero + 1);
    PutNumber(value.number(), single, layout, out);
}

void Fill(std::string& out, std::string_view format, std::initializer_list<FormatArg> values) {
    const size_t n = format.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = format[i];
        if (c == '}') {
            // Doubled braces stand for one literal brace; the extra step skips the second of the
            // pair.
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
        auto number = [&](size_t& j, size_t& value) {
            bool digits = false;
            while (j < n && format[j] >= '0' && format[j] <= '9') {
                value = value * 10 + static_cast<size_t>(format[j] - '0');
                // Checked after each digit, so the value cannot overflow however many digits
                // follow; 999999 is the largest accepted.
                if (value >= kLimit) Bad(format, "number too large");
                digits = true;
                ++j;
            }
            return digits;
        };
        auto spaces = [&](size_t& j) {
            while (j < n && format[j] == ' ') ++j;
        };
        // For "{0,-8:F2}" the steps below read index 0, width 8 with `left` set, and the format
        // part "F2".
        size_t j = i + 1;
        size_t index = 0;
        if (!number(j, index)) Bad(format, "bad placeholder");
        spaces(j);
        size_t width = 0;
        bool left = false;
        if (j < n && format[j] == ',') {
            ++j;
            spaces(j);
            if (j < n && format[j] == '-') {
                left = true;
                ++j;
            }
            if (!number(j, width)) Bad(format, "bad alignment");
            spaces(j);
        }
        std::string_view formatPart;
        if (j < n && format[j] == ':') {
            // The first '}' ends the placeholder, so a format part cannot contain a brace.
            const size_t close = format.find('}', j + 1);
            if (close == std::string_view::npos) Bad(format, "bad placeholder");
            formatPart = format.substr(j + 1, close - j - 1);
            if (formatPart.find('{') != std::string_view::npos) Bad(format, "bad placeholder");
            j = close;
        }
        if (j >= n || format[j] != '}') Bad(format, "bad placeholder");
        if (index >= values.size()) Bad(format, "index without a value");
        const FormatArg& value = *(values.begin() + index);
        Rendered rendered;
        Render(value, formatPart, format, rendered);
        // This view points into `rendered` or the argument, both of which outlive the append
        // below.
        const std::string_view text = value.kind() == FormatArg::Kind::Text ? value.text() : rendered.view();
        if (!left && text.size() < width) out.append(width - text.size(), ' ');
        out += text;
        if (left && text.size() < width) out.append(width - text.size(), ' ');
        // Leaves `i` on the closing brace; the loop's own increment steps past it.
        i = j;
    }
}

}  // namespace

// `format` must not view into `out`: growing `out` can move its characters while they are still
// being read.
void AppendFormat(std::string& out, std::string_view format, std::initializer_list<FormatArg> values) {
    const size_t before = out.size();
    try {
        Fill(out, format, values);
    } catch (...) {
        out.resize(before);  // nothing half written
        throw;
    }
}

std::string Format(std::string_view format, std::initializer_list<FormatArg> values) {
    std::string out;
    out.reserve(format.size() + 16);
    AppendFormat(out, format, values);
    return out;
}

void StringBuilderExtensions::AppendLineFormat(std::string& builder, std::string_view format,
                                               std::initializer_list<FormatArg> values) {
    AppendFormat(builder, format, values);
    // Reached only when formatting succeeded, so a bad pattern leaves no stray line break.
    builder += '\n';
}

}  // namespace game
