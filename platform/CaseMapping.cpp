// Simple one-to-one case mapping from small tables; no locale and no library behind it, so the
// result is the same on every machine. ß and characters without case stay as they are.
#include "platform/CaseMapping.h"

#include <algorithm>

namespace tarn::platform {
namespace {

// A block of lower-case letters whose capitals lie `offset` code points lower.
struct OffsetRange {
    char16_t firstLower;
    char16_t lastLower;
    char16_t offset;
};
constexpr OffsetRange kOffsetRanges[] = {
    {0x00E0, 0x00F6, 32}, {0x00F8, 0x00FE, 32}, {0x03AD, 0x03AF, 37}, {0x03B1, 0x03C1, 32},
    {0x03C3, 0x03CB, 32}, {0x03CC, 0x03CC, 64}, {0x03CD, 0x03CE, 63}, {0x0430, 0x044F, 32},
    {0x0450, 0x045F, 80}, {0x0561, 0x0586, 48}, {0xFF41, 0xFF5A, 32},
};

// A block of alternating capitals and small letters: each capital followed by its small one.
struct PairRange {
    char16_t first;  // the first capital
    char16_t last;   // the last small letter
};
constexpr PairRange kPairRanges[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x0139, 0x0148}, {0x014A, 0x0177}, {0x0179, 0x017E},
    {0x01CD, 0x01DC}, {0x01DE, 0x01EF}, {0x01F8, 0x021F}, {0x0222, 0x0233}, {0x0246, 0x024F},
    {0x03D8, 0x03EF}, {0x0460, 0x0481}, {0x048A, 0x04BF}, {0x04C1, 0x04CE}, {0x04D0, 0x052F},
    {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF},
};

// Single pairs outside the blocks: {small, capital}.
struct Pair {
    char16_t lower;
    char16_t upper;
};
constexpr Pair kPairs[] = {
    {0x00FF, 0x0178},
    {0x0192, 0x0191},
    {0x03AC, 0x0386},
    {0x03C2, 0x03A3},
};
// Mappings that go one way only: dotless i and long s have no small form of their own,
// capital I with dot has no capital form to return to.
constexpr Pair kUpperOnly[] = {{0x0131, u'I'}, {0x017F, u'S'}};
constexpr Pair kLowerOnly[] = {{u'i', 0x0130}};

}  // namespace

char16_t asciiUpper(char16_t c) noexcept {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
}

char16_t asciiLower(char16_t c) noexcept {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

char16_t unicodeUpper(char16_t c) noexcept {
    if (c < 0x80) {
        return asciiUpper(c);
    }
    for (const auto& r : kOffsetRanges) {
        if (c >= r.firstLower && c <= r.lastLower) {
            return static_cast<char16_t>(c - r.offset);
        }
    }
    for (const auto& r : kPairRanges) {
        if (c > r.first && c <= r.last && (c - r.first) % 2 == 1) {
            return static_cast<char16_t>(c - 1);
        }
    }
    for (const auto& p : kPairs) {
        if (c == p.lower) {
            return p.upper;
        }
    }
    for (const auto& p : kUpperOnly) {
        if (c == p.lower) {
            return p.upper;
        }
    }
    return c;
}

char16_t unicodeLower(char16_t c) noexcept {
    if (c < 0x80) {
        return asciiLower(c);
    }
    for (const auto& r : kOffsetRanges) {
        if (c >= r.firstLower - r.offset && c <= r.lastLower - r.offset) {
            return static_cast<char16_t>(c + r.offset);
        }
    }
    for (const auto& r : kPairRanges) {
        if (c >= r.first && c < r.last && (c - r.first) % 2 == 0) {
            return static_cast<char16_t>(c + 1);
        }
    }
    for (const auto& p : kPairs) {
        if (c == p.upper) {
            return p.lower;
        }
    }
    for (const auto& p : kLowerOnly) {
        if (c == p.upper) {
            return p.lower;
        }
    }
    return c;
}

namespace {

template <char16_t (*Map)(char16_t) noexcept>
std::u16string mapped(std::u16string_view text) {
    std::u16string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char16_t c) { return Map(c); });
    return out;
}

}  // namespace

std::u16string asciiUpper(std::u16string_view text) {
    return mapped<asciiUpper>(text);
}
std::u16string asciiLower(std::u16string_view text) {
    return mapped<asciiLower>(text);
}
std::u16string unicodeUpper(std::u16string_view text) {
    return mapped<unicodeUpper>(text);
}
std::u16string unicodeLower(std::u16string_view text) {
    return mapped<unicodeLower>(text);
}

char16_t foldCase(char16_t c) noexcept {
    return unicodeLower(unicodeUpper(c));
}

std::u16string foldCase(std::u16string_view text) {
    return mapped<foldCase>(text);
}

int compareIgnoringCase(std::u16string_view a, std::u16string_view b) noexcept {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t x = unicodeUpper(a[i]);
        const char16_t y = unicodeUpper(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace tarn::platform
