// FormatFloat: a section of the pattern is read into placeholders and literal text, the value
// is rounded to the section's decimals, then the digits are laid into the placeholders.
#include "engine/builtins/FormatFloat.h"

#include <cmath>
#include <vector>

#include "engine/value/NumberText.h"
#include "platform/LocaleFormats.h"

namespace tarn::script {
namespace {

enum class Part : std::uint8_t { IntDigit, Point, DecDigit, Exponent, Literal };

struct Token {
    Part part;
    std::u16string text;  // literal text, or the exponent's "E+" / "e-"
};

// One section of the pattern taken apart.
struct Section {
    std::vector<Token> tokens;
    int intCount = 0;       // placeholders before the point
    int firstIntZero = -1;  // index of the first '0' among them
    int decCount = 0;       // placeholders after the point
    int lastDecZero = -1;   // index of the last '0' among them
    // Set by a ',' anywhere before the point. Commas add no token.
    bool thousands = false;
    bool scientific = false;
    // True for "E+", which prints '+' on positive exponents; "E-" prints a sign only for negative
    // ones.
    bool exponentAlwaysSigned = false;
    // The number of '0's after the marker, which is the minimum count of exponent digits.
    int exponentDigits = 0;
};

// Splits on unquoted ';' into at most three sections; later semicolons stay in the third, so
// "a;b;c;d" gives "a", "b" and "c;d". A pattern with no ';' gives one section, so sections is
// never empty.
std::vector<std::u16string_view> splitSections(std::u16string_view pattern) {
    std::vector<std::u16string_view> sections;
    std::size_t start = 0;
    char16_t quote = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char16_t c = pattern[i];
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';' && sections.size() < 2) {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.substr(start));
    return sections;
}

// For "#0.0#" this gives intCount 2, firstIntZero 1, decCount 2 and lastDecZero 0.
void addDigit(Section& s, bool afterPoint, bool zero) {
    if (afterPoint) {
        if (zero) {
            s.lastDecZero = s.decCount;
        }
        ++s.decCount;
        s.tokens.push_back({Part::DecDigit, {}});
    } else {
        if (zero && s.firstIntZero < 0) {
            s.firstIntZero = s.intCount;
        }
        ++s.intCount;
        s.tokens.push_back({Part::IntDigit, {}});
    }
}

// "E+00": the exponent marker, its sign rule and its minimum digits; returns the end.
std::size_t readExponent(Section& s, std::u16string_view text, std::size_t i) {
    s.scientific = true;
    // The caller has already checked that i + 1 is in range. Both marker characters are kept in
    // the token, but only the first is printed.
    s.exponentAlwaysSigned = text[i + 1] == u'+';
    s.tokens.push_back({Part::Exponent, std::u16string(text.substr(i, 2))});
    i += 2;
    // "E+00" counts two zeros, so exponentDigits becomes 2. A '#' after the marker is not counted
    // and later becomes literal text.
    while (i < text.size() && text[i] == u'0') {
        ++s.exponentDigits;
        ++i;
    }
    return i;
}

Section parseSection(std::u16string_view text) {
    Section s;
    bool afterPoint = false;
    for (std::size_t i = 0; i < text.size();) {
        const char16_t c = text[i];
        if (c == u'"' || c == u'\'') {
            const std::size_t end = text.find(c, i + 1);
            const std::size_t stop = end == std::u16string_view::npos ? text.size() : end;
            s.tokens.push_back({Part::Literal, std::u16string(text.substr(i + 1, stop - i - 1))});
            i = stop + 1;
            continue;
        }
        // Only the first marker counts. Once scientific is set, '0', '#', '.' and any later E are
        // literal text.
        if ((c == u'E' || c == u'e') && !s.scientific && i + 1 < text.size() &&
            (text[i + 1] == u'+' || text[i + 1] == u'-')) {
            i = readExponent(s, text, i);
            continue;
        }
        if ((c == u'0' || c == u'#') && !s.scientific) {
            addDigit(s, afterPoint, c == u'0');
        } else if (c == u'.' && !afterPoint && !s.scientific) {
            afterPoint = true;
            s.tokens.push_back({Part::Point, {}});
        } else if (c == u',') {
            // Commas after the point are ignored and add no token.
            s.thousands = s.thousands || !afterPoint;
        } else {
            s.tokens.push_back({Part::Literal, std::u16string(1, c)});
        }
        ++i;
    }
    return s;
}

// The digits a section shows: integer digits (no leading zeros beyond the pattern's),
// decimals (trailing zeros only where the pattern has '0'), the exponent in scientific form.
struct Digits {
    std::u16string integer;
    std::u16string decimals;
    int exponent = 0;
    bool zero = true;
};

// Positions before the first digit or after the last read as '0'. This supplies the leading zeros
// of small values and the trailing zeros of short ones.
char16_t digitAt(const DecimalDigits& d, int position) {
    return position >= 0 && position < static_cast<int>(d.digits.size())
               ? static_cast<char16_t>(d.digits[static_cast<std::size_t>(position)])
               : u'0';
}

Digits digitsFor(const Section& s, double magnitude) {
    DecimalDigits d = decimalDigits(magnitude, 15);
    Digits r;
    // Fixed form keeps d.exponent integer digits plus the section's decimals; scientific form
    // keeps one digit per placeholder. Example: 1234.5 under "0.00E+00" rounds to three digits,
    // "123". If d.exponent is 4, the exponent becomes 4 - 1 = 3, integer "1" and decimals "23",
    // shown as "1.23E+03".
    roundDigits(d, s.scientific ? s.intCount + s.decCount : d.exponent + s.decCount);
    // zero is set when rounding leaves no digits; formatFloat uses it to choose the zero section.
    r.zero = d.digits.empty();
    const int end = s.scientific ? s.intCount : d.exponent;
    if (!r.zero) {
        r.exponent = s.scientific ? d.exponent - s.intCount : 0;
        // In fixed form d.exponent acts as the count of integer digits. When it is zero or
        // negative, the integer part stays empty and the decimals start with '0's from digitAt:
        // digits "5" at exponent -1 under "0.00" give decimals "05".
        for (int i = 0; i < end; ++i) {
            r.integer += digitAt(d, i);
        }
        for (int j = 0; j < s.decCount; ++j) {
            r.decimals += digitAt(d, end + j);
        }
    }
    // Decimals end up between lastDecZero + 1 and decCount digits long. Under "0.0#", 1.50 gives
    // "50", which is trimmed to "5".
    const auto minDecimals = static_cast<std::size_t>(s.lastDecZero + 1);
    while (r.decimals.size() > minDecimals && r.decimals.back() == u'0') {
        r.decimals.pop_back();
    }
    if (r.decimals.size() < minDecimals) {
        r.decimals.append(minDecimals - r.decimals.size(), u'0');
    }
    // The integer part is padded to the '0' placeholders from the first '0' onward: "#,##0" needs
    // at least one digit and "00.#" at least two.
    const int minInteger = s.firstIntZero >= 0 ? s.intCount - s.firstIntZero : 0;
    if (static_cast<int>(r.integer.size()) < minInteger) {
        r.integer.insert(0, static_cast<std::size_t>(minInteger) - r.integer.size(), u'0');
    }
    return r;
}

class Renderer {
public:
    // Only references are kept, so the Section and Digits must outlive the call to render.
    Renderer(const Section& s, const Digits& d)
        : m_section(s), m_digits(d), m_formats(platform::localeFormats()) {}

    // The '-' goes before everything, including leading literal text.
    std::u16string render(bool minus) {
        if (minus) {
            m_out += u'-';
        }
        const int length = static_cast<int>(m_digits.integer.size());
        for (const Token& token : m_section.tokens) {
            switch (token.part) {
                case Part::IntDigit:
                    if (m_intIndex == 0) {  // digits beyond the placeholders go to the first one
                        emitIntegers(0, length - m_section.intCount);
                    }
                    // Each placeholder takes the digit aligned from the right. Positions below
                    // zero print nothing, so integer "5" under "###0" is printed only by the last
                    // placeholder.
                    emitIntegers(length - m_section.intCount + m_intIndex,
                                 length - m_section.intCount + m_intIndex + 1);
                    ++m_intIndex;
                    break;
                case Part::Point:
                    // With no integer placeholders, all integer digits are printed at the point:
                    // ".00" of 12.5 gives "12.50".
                    if (m_section.intCount == 0) {
                        emitIntegers(0, length);
                    }
                    // When no decimal digits are left, no separator is printed either.
                    if (!m_digits.decimals.empty()) {
                        m_out += m_formats.decimalSeparator;
                    }
                    break;
                case Part::DecDigit:
                    // Placeholders beyond the trimmed decimals print nothing.
                    if (m_decIndex < m_digits.decimals.size()) {
                        m_out += m_digits.decimals[m_decIndex];
                    }
                    ++m_decIndex;
                    break;
                case Part::Exponent:
                    emitExponent(token.text);
                    break;
                case Part::Literal:
                    m_out += token.text;
                    break;
            }
        }
        return m_out;
    }

private:
    void emitIntegers(int from, int to) {
        const int length = static_cast<int>(m_digits.integer.size());
        for (int q = std::max(from, 0); q < to; ++q) {
            m_out += m_digits.integer[static_cast<std::size_t>(q)];
            const int remaining = length - 1 - q;
            // A separator follows a digit when the number of digits after it is a positive
            // multiple of three: "1234567" gets separators after the 1 and after the 4.
            if (m_section.thousands && remaining > 0 && remaining % 3 == 0) {
                m_out += m_formats.thousandSeparator;
            }
        }
    }

    void emitExponent(const std::u16string& marker) {
        m_out += marker[0];
        const int e = m_digits.exponent;
        // Example: an exponent of 3 under "E+00" prints "E+03", and -3 under "E-0" prints "E-3".
        if (e < 0) {
            m_out += u'-';
        } else if (m_section.exponentAlwaysSigned) {
            m_out += u'+';
        }
        std::u16string digits = asciiToText(std::to_string(std::abs(e)));
        if (static_cast<int>(digits.size()) < m_section.exponentDigits) {
            digits.insert(0, static_cast<std::size_t>(m_section.exponentDigits) - digits.size(),
                          u'0');
        }
        m_out += digits;
    }

    const Section& m_section;
    const Digits& m_digits;
    const platform::LocaleFormats& m_formats;
    std::u16string m_out;
    int m_intIndex = 0;
    std::size_t m_decIndex = 0;
};

}  // namespace

std::u16string formatFloat(std::u16string_view pattern, double value) {
    // Values too large for a pattern, and patterns without content, take the general format.
    if (pattern.empty() || !std::isfinite(value) || std::fabs(value) >= 1e18) {
        return formatFloatGeneral(value);
    }
    const auto sections = splitSections(pattern);
    // The negative section is used only when it is non-empty. It gets no automatic minus, so
    // "0;(0)" shows -5 as "(5)".
    const bool negativeSection = value < 0 && sections.size() >= 2 && !sections[1].empty();
    Section section = parseSection(sections[negativeSection ? 1 : 0]);
    // Digits are taken from the magnitude; the sign is handled by the choice of section and by
    // render.
    Digits digits = digitsFor(section, std::fabs(value));
    if (digits.zero) {
        // A value that rounds to zero shows the zero section, else the positive one, unsigned.
        if (sections.size() >= 3 && !sections[2].empty()) {
            section = parseSection(sections[2]);
        } else if (negativeSection) {
            section = parseSection(sections[0]);
        }
        // Digits are computed again for the chosen section. So -0.001 under "0.00;(0.00)" falls
        // back to the first section and shows "0.00", not "(0.00)".
        digits = digitsFor(section, 0.0);
        return Renderer(section, digits).render(false);
    }
    // A minus is added only when the negative section was not used.
    return Renderer(section, digits).render(value < 0 && !negativeSection);
}

}  // namespace tarn::script
