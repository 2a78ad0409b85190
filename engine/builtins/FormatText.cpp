// The Format function: directives parsed one at a time, each argument converted by its type.
#include "engine/builtins/FormatText.h"

#include <algorithm>
#include <cstdio>

#include "engine/value/ExceptionClasses.h"
#include "engine/value/NumberText.h"
#include "engine/value/ScriptError.h"
#include "platform/TextCodec.h"

namespace tarn::script {
namespace {

// width and precision are -1 when absent. parse lowers an upper-case type letter.
struct Directive {
    bool leftAlign = false;
    int width = -1;
    int precision = -1;
    char16_t type = 0;
};

// m_pos walks the pattern and m_next the arguments. Both only move forward, except that an "N:"
// index sets m_next.
class Formatter {
public:
    Formatter(std::u16string_view pattern, std::span<const Value> args)
        : m_pattern(pattern), m_args(args) {}

    std::u16string run() {
        std::u16string out;
        while (m_pos < m_pattern.size()) {
            const char16_t c = m_pattern[m_pos++];
            if (c != u'%') {
                out += c;
            } else if (m_pos < m_pattern.size() && m_pattern[m_pos] == u'%') {
                out += u'%';
                ++m_pos;
            } else {
                out += directive();
            }
        }
        return out;
    }

private:
    // Both errors quote the whole pattern, converted to UTF-8.
    [[noreturn]] void invalid() const {
        throw ScriptError(exception_class::kConvertError,
                          "Format '" + platform::utf16ToUtf8(m_pattern) +
                              "' invalid or incompatible with argument");
    }
    [[noreturn]] void missing() const {
        throw ScriptError(exception_class::kConvertError,
                          "No argument for format '" + platform::utf16ToUtf8(m_pattern) + "'");
    }

    const Value& nextArg() {
        if (m_next >= m_args.size()) {
            missing();
        }
        return m_args[m_next++];
    }

    // Digits, or '*' taking the number from the arguments; -1 when neither is there.
    int number() {
        // '*' takes the number from the next argument, which must be Int32 or Int64; a negative
        // value later adds no padding.
        if (m_pos < m_pattern.size() && m_pattern[m_pos] == u'*') {
            ++m_pos;
            const Value& v = nextArg();
            if (v.type() != ValueType::Int32 && v.type() != ValueType::Int64) {
                invalid();
            }
            return static_cast<int>(v.toInt64());
        }
        int n = -1;
        while (m_pos < m_pattern.size() && m_pattern[m_pos] >= u'0' && m_pattern[m_pos] <= u'9') {
            n = (n < 0 ? 0 : n) * 10 + (m_pattern[m_pos++] - u'0');
            // Numbers written in the pattern above 100000 are rejected as they are read.
            if (n > 100000) {
                invalid();
            }
        }
        return n;
    }

    Directive parse() {
        Directive d;
        // An argument index "N:" comes first when there is one.
        std::size_t p = m_pos;
        std::size_t index = 0;
        while (p < m_pattern.size() && m_pattern[p] >= u'0' && m_pattern[p] <= u'9' &&
               index < 100000) {
            index = index * 10 + (m_pattern[p++] - u'0');
        }
        // Digits not followed by ':' are not an index. m_pos stays where it was, and number()
        // reads them again as the width, so "%10s" has width 10 and "%1:s" takes argument 1. Later
        // directives continue from the index: "%1:s %s" uses arguments 1 and 2.
        if (p > m_pos && p < m_pattern.size() && m_pattern[p] == u':') {
            m_next = index;
            m_pos = p + 1;
        }
        if (m_pos < m_pattern.size() && m_pattern[m_pos] == u'-') {
            d.leftAlign = true;
            ++m_pos;
        }
        d.width = number();
        if (m_pos < m_pattern.size() && m_pattern[m_pos] == u'.') {
            ++m_pos;
            // A '.' with no digits gives precision 0, so "%.s" prints an empty string.
            d.precision = std::max(number(), 0);
        }
        // A pattern that ends inside a directive, such as "%-5", is invalid.
        if (m_pos >= m_pattern.size()) {
            invalid();
        }
        d.type = m_pattern[m_pos++];
        if (d.type >= u'A' && d.type <= u'Z') {
            // Adding 32 maps 'A'..'Z' onto 'a'..'z', so "%D" works as "%d".
            d.type = static_cast<char16_t>(d.type + 32);
        }
        return d;
    }

    std::u16string directive() {
        const Directive d = parse();
        std::u16string text = convert(d, nextArg());
        // Padding uses spaces, placed on the right with '-'. Text longer than the width is never
        // cut.
        if (d.width > static_cast<int>(text.size())) {
            const std::u16string pad(static_cast<std::size_t>(d.width) - text.size(), u' ');
            text = d.leftAlign ? text + pad : pad + text;
        }
        return text;
    }

    std::u16string convert(const Directive& d, const Value& v) const {
        switch (d.type) {
            case u'd':
            case u'u':
            case u'x':
                return integerText(d, v);
            case u'e':
            case u'f':
            case u'g':
            case u'n':
            case u'm':
                return floatText(d, v);
            case u's': {
                std::u16string text = v.toText();
                // For %s the precision is a maximum length in UTF-16 units: "%.3s" of "abcdef"
                // gives "abc".
                if (d.precision >= 0 && static_cast<std::size_t>(d.precision) < text.size()) {
                    text.resize(static_cast<std::size_t>(d.precision));
                }
                return text;
            }
            default:
                invalid();
        }
    }

    std::u16string integerText(const Directive& d, const Value& v) const {
        if (v.type() != ValueType::Int32 && v.type() != ValueType::Int64) {
            invalid();
        }
        const bool wide = v.type() == ValueType::Int64;
        const std::int64_t n = v.toInt64();
        char buffer[32];
        if (d.type == u'x') {
            // %x, and %u of a negative value, show the value's bits at its own width: Int32 -1
            // gives "FFFFFFFF" or "4294967295", and Int64 -1 gives sixteen F's.
            const auto bits = wide ? static_cast<unsigned long long>(n)
                                   : static_cast<unsigned long long>(static_cast<std::uint32_t>(n));
            std::snprintf(buffer, sizeof buffer, "%llX", bits);
        } else if (d.type == u'u' && n < 0) {
            const auto bits = wide ? static_cast<unsigned long long>(n)
                                   : static_cast<unsigned long long>(static_cast<std::uint32_t>(n));
            std::snprintf(buffer, sizeof buffer, "%llu", bits);
        } else {
            // Negating in uint64 gives the magnitude even for the smallest Int64, whose negation
            // does not fit in a signed 64-bit value.
            std::snprintf(buffer, sizeof buffer, "%llu",
                          static_cast<unsigned long long>(n < 0 ? 0 - static_cast<std::uint64_t>(n)
                                                                : static_cast<std::uint64_t>(n)));
        }
        std::u16string digits = asciiToText(buffer);
        // Zeros from the precision go before the sign is added: "%.4d" of -42 gives "-0042".
        if (d.precision > static_cast<int>(digits.size())) {
            digits.insert(0, static_cast<std::size_t>(d.precision) - digits.size(), u'0');
        }
        // Only %d shows a minus.
        return n < 0 && d.type == u'd' ? u"-" + digits : digits;
    }

    std::u16string floatText(const Directive& d, const Value& v) const {
        if (!v.isNumber()) {
            invalid();
        }
        const double x = v.toDouble();
        switch (d.type) {
            case u'e':
                // %e defaults to 15 digits and clamps a given precision to 1..18.
                return formatFloatExponent(x, d.precision < 0 ? 15 : std::clamp(d.precision, 1, 18),
                                           3);
            case u'f':
                // %f defaults to 2 decimals and allows at most 18.
                return formatFloatFixed(x, d.precision < 0 ? 2 : std::min(d.precision, 18), false);
            case u'g':
                return formatFloatGeneral(x, d.precision < 0 ? 15 : std::clamp(d.precision, 1, 18));
            default:  // n and m: fixed with thousands separators
                return formatFloatFixed(x, d.precision < 0 ? 2 : std::min(d.precision, 18), true);
        }
    }

    std::u16string_view m_pattern;
    std::span<const Value> m_args;
    std::size_t m_pos = 0;
    std::size_t m_next = 0;
};

}  // namespace

std::u16string formatText(std::u16string_view pattern, std::span<const Value> args) {
    return Formatter(pattern, args).run();
}

}  // namespace tarn::script
