// Subsets a TrueType font by emptying the glyphs nobody draws and rebuilding "loca" and "glyf".
#include "engine/render/TrueTypeSubset.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/render/FontTableData.h"

namespace tarn::render {
namespace {

// Writes the low 16 bits big-endian, high byte first, as sfnt tables store numbers; put32 writes
// its two halves this way. For example, 0x1234 appends 0x12 and then 0x34.
void put16(QByteArray& out, std::uint32_t value) {
    out.append(static_cast<char>(value >> 8 & 0xFF));
    out.append(static_cast<char>(value & 0xFF));
}

void put32(QByteArray& out, std::uint32_t value) {
    put16(out, value >> 16);
    put16(out, value & 0xFFFF);
}

// Where each glyph's outline starts and ends in "glyf"; empty when "loca" does not fit.
std::vector<std::uint32_t> glyphOffsets(const QByteArray& loca, bool longOffsets, int glyphCount,
                                        qsizetype glyfSize) {
    // There is one entry per glyph plus a closing one, so glyph g spans offsets[g] to
    // offsets[g+1]. Long entries take 4 bytes; short ones take 2 and hold half the byte offset.
    // For example, 3 glyphs with short offsets need 8 bytes.
    const qsizetype needed = (glyphCount + 1) * (longOffsets ? 4 : 2);
    if (loca.size() < needed) {
        return {};
    }
    std::vector<std::uint32_t> offsets(static_cast<std::size_t>(glyphCount) + 1);
    for (int i = 0; i <= glyphCount; ++i) {
        // A short entry is doubled, so a stored 10 means byte 20 of "glyf".
        offsets[static_cast<std::size_t>(i)] =
            longOffsets ? read32(loca, i * 4) : std::uint32_t{read16(loca, i * 2)} * 2;
        // A single offset past the end of "glyf", or one smaller than the one before, rejects the
        // whole table. Every range read later therefore lies inside "glyf" with begin <= end.
        if (offsets[static_cast<std::size_t>(i)] > glyfSize ||
            (i > 0 &&
             offsets[static_cast<std::size_t>(i)] < offsets[static_cast<std::size_t>(i - 1)])) {
            return {};
        }
    }
    return offsets;
}

// The glyphs a composite glyph is built from.
std::vector<int> componentsOf(const QByteArray& glyf, std::uint32_t begin, std::uint32_t end) {
    constexpr std::uint16_t kArgsAreWords = 0x0001;
    constexpr std::uint16_t kHasScale = 0x0008;
    constexpr std::uint16_t kMoreComponents = 0x0020;
    constexpr std::uint16_t kHasXYScale = 0x0040;
    constexpr std::uint16_t kHasTwoByTwo = 0x0080;
    std::vector<int> components;
    // A glyph shorter than its 10-byte header has no outline. A negative contour count marks a
    // composite; zero or more marks a simple glyph with no components.
    if (end - begin < 10 || static_cast<std::int16_t>(read16(glyf, begin)) >= 0) {
        return components;  // empty, or a simple glyph
    }
    // Component records follow the 10-byte header. Each holds 16-bit flags, a glyph number, two
    // arguments of 1 or 2 bytes each, then a 2-, 4- or 8-byte transform. Starting `flags` at
    // kMoreComponents makes the loop read the first record. For example, flags 0x0021 advance `at`
    // by 8.
    std::uint32_t at = begin + 10;
    std::uint16_t flags = kMoreComponents;
    while ((flags & kMoreComponents) != 0 && at + 4 <= end) {
        flags = read16(glyf, at);
        components.push_back(read16(glyf, at + 2));
        at += 4 + ((flags & kArgsAreWords) != 0 ? 4 : 2);
        at += (flags & kHasScale) != 0      ? 2
              : (flags & kHasXYScale) != 0  ? 4
              : (flags & kHasTwoByTwo) != 0 ? 8
                                            : 0;
    }
    return components;
}

// Marks every glyph that a marked composite glyph draws.
void addComponents(const QByteArray& glyf, const std::vector<std::uint32_t>& offsets,
                   std::vector<bool>& used) {
    // This is a worklist seeded with every marked glyph. A component is queued only when it is
    // first marked, so each glyph is expanded at most once and the loop ends even if components
    // refer back to each other. Component numbers outside the font are ignored.
    std::vector<int> pending;
    for (std::size_t glyph = 0; glyph < used.size(); ++glyph) {
        if (used[glyph]) {
            pending.push_back(static_cast<int>(glyph));
        }
    }
    while (!pending.empty()) {
        const auto glyph = static_cast<std::size_t>(pending.back());
        pending.pop_back();
        for (int component : componentsOf(glyf, offsets[glyph], offsets[glyph + 1])) {
            const auto index = static_cast<std::size_t>(component);
            if (index < used.size() && !used[index]) {
                used[index] = true;
                pending.push_back(component);
            }
        }
    }
}

// The table is zero-padded to a multiple of 4 and summed as big-endian 32-bit words, wrapping on
// overflow; a 5-byte table gets 3 zero bytes.
std::uint32_t checksumOf(const QByteArray& table) {
    QByteArray padded = table;
    padded.append(QByteArray((4 - padded.size() % 4) % 4, '\0'));
    std::uint32_t sum = 0;
    for (qsizetype at = 0; at < padded.size(); at += 4) {
        sum += read32(padded, at);
    }
    return sum;
}

// An sfnt file of the given tables, sorted by tag as the format asks.
QByteArray assemble(std::vector<std::pair<std::string, QByteArray>> tables) {
    std::sort(tables.begin(), tables.end());
    const auto count = static_cast<std::uint32_t>(tables.size());
    // `power` is the largest power of two not above `count`. For 9 tables, power is 8 and log2 is
    // 3, giving a search range of 128 and a range shift of 144 - 128 = 16.
    std::uint32_t power = 1;
    std::uint32_t log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    put32(out, 0x00010000);
    put16(out, count);
    put16(out, power * 16);
    put16(out, log2);
    put16(out, count * 16 - power * 16);
    // Data starts after the 12-byte header and one 16-byte directory entry per table. Each offset
    // then advances by the table's length rounded up to 4, matching the padding appended below; a
    // 13-byte table takes 16.
    std::uint32_t offset = 12 + 16 * count;
    for (const auto& [tag, data] : tables) {
        out.append(tag.data(), 4);
        put32(out, checksumOf(data));
        put32(out, offset);
        put32(out, static_cast<std::uint32_t>(data.size()));
        offset += static_cast<std::uint32_t>((data.size() + 3) / 4 * 4);
    }
    for (const auto& [tag, data] : tables) {
        out.append(data);
        out.append(QByteArray((4 - data.size() % 4) % 4, '\0'));
    }
    return out;
}

}  // namespace

std::optional<QByteArray> subsetTrueType(const FontTableReader& table, std::vector<bool> used) {
    QByteArray head = table("head");
    const QByteArray maxp = table("maxp");
    const QByteArray loca = table("loca");
    const QByteArray glyf = table("glyf");
    if (head.size() < 54 || maxp.size() < 6 || loca.isEmpty() || glyf.isEmpty()) {
        return std::nullopt;
    }
    // The glyph count comes from "maxp"; a nonzero "head" field at byte 50 means "loca" holds
    // 4-byte offsets.
    const int glyphCount = read16(maxp, 4);
    const auto offsets = glyphOffsets(loca, read16(head, 50) != 0, glyphCount, glyf.size());
    if (offsets.empty()) {
        return std::nullopt;
    }
    // Resizing cuts marks beyond the font's glyphs, or pads with false, so indexing by glyph
    // number below stays in range.
    used.resize(static_cast<std::size_t>(glyphCount), false);
    if (!used.empty()) {
        used[0] = true;  // .notdef, drawn for whatever a font lacks
    }
    addComponents(glyf, offsets, used);

    // Every glyph keeps its number. An unused glyph gets a zero-length entry, two equal
    // consecutive offsets. A used one copies its outline and is padded to 4 bytes, so the next
    // offset stays aligned.
    QByteArray newGlyf;
    QByteArray newLoca;
    for (int glyph = 0; glyph < glyphCount; ++glyph) {
        put32(newLoca, static_cast<std::uint32_t>(newGlyf.size()));
        const auto index = static_cast<std::size_t>(glyph);
        if (used[index]) {
            newGlyf.append(glyf.mid(offsets[index], offsets[index + 1] - offsets[index]));
            newGlyf.append(QByteArray((4 - newGlyf.size() % 4) % 4, '\0'));
        }
    }
    put32(newLoca, static_cast<std::uint32_t>(newGlyf.size()));
    // Bytes 50-51 become 1, the long format, matching the 4-byte entries written into newLoca.
    head[50] = 0;
    head[51] = 1;                             // long "loca" offsets
    head.replace(8, 4, QByteArray(4, '\0'));  // the whole-file checksum: no reader checks it

    // Only these tables are written; the optional ones are copied unchanged when the font has
    // them.
    std::vector<std::pair<std::string, QByteArray>> tables{
        {"head", head}, {"maxp", maxp}, {"loca", newLoca}, {"glyf", newGlyf}};
    for (const char* tag : {"hhea", "hmtx", "cvt ", "fpgm", "prep"}) {
        QByteArray data = table(tag);
        if (!data.isEmpty()) {
            tables.emplace_back(tag, std::move(data));
        }
    }
    return assemble(std::move(tables));
}

}  // namespace tarn::render
