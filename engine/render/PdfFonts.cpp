// Embeds the faces a PDF draws with as Type 0 fonts over TrueType subsets.
#include "engine/render/PdfFonts.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontTableData.h"
#include "engine/render/TrueTypeSubset.h"

namespace tarn::render {
namespace {

// Copies the QRawFont into the lambda, so the returned reader stays usable after the caller's font
// reference has gone; each call fetches one table by its tag.
FontTableReader tablesOf(const QRawFont& raw) {
    return [raw](const char* tag) { return raw.fontTable(tag); };
}

// Advances by glyph from "hhea" and "hmtx"; glyphs past the last metric share its advance.
std::vector<std::uint16_t> advancesOf(const QRawFont& raw) {
    const QByteArray hhea = raw.fontTable("hhea");
    const QByteArray hmtx = raw.fontTable("hmtx");
    const QByteArray maxp = raw.fontTable("maxp");
    // Needs the count at byte 34 of "hhea" and the glyph count at byte 4 of "maxp"; a face without
    // them gets an empty list, which the constructor treats as not embeddable.
    if (hhea.size() < 36 || maxp.size() < 6) {
        return {};
    }
    // Each metric in "hmtx" takes 4 bytes with the advance first, so a short table caps the count.
    // Example: 3 metrics and 5 glyphs give glyphs 3 and 4 the advance of glyph 2.
    const int metrics = std::min<int>(read16(hhea, 34), static_cast<int>(hmtx.size() / 4));
    const int glyphs = read16(maxp, 4);
    std::vector<std::uint16_t> advances(static_cast<std::size_t>(glyphs), 0);
    for (int glyph = 0; glyph < glyphs && metrics > 0; ++glyph) {
        advances[static_cast<std::size_t>(glyph)] =
            static_cast<std::uint16_t>(read16(hmtx, std::min(glyph, metrics - 1) * 4));
    }
    return advances;
}

// Six capitals before a subset's name, different for each font of the document.
std::string subsetTag(const std::string& resourceName) {
    // Only the last two letters change, base 26 from the digits after the leading letter. Example:
    // "F3" gives "TARNAD" and "F27" gives "TARNBB".
    std::string tag = "TARNAA";
    unsigned number = static_cast<unsigned>(std::stoul(resourceName.substr(1)));
    for (int i = 5; i >= 4 && number > 0; --i) {
        tag[static_cast<std::size_t>(i)] = static_cast<char>('A' + number % 26);
        number /= 26;
    }
    return tag;
}

// The font's PostScript name (name record 6), as PDF names a font; empty when it has none.
std::string postScriptNameOf(const QRawFont& raw) {
    const QByteArray names = raw.fontTable("name");
    if (names.size() < 6) {
        return {};
    }
    // The record count is at byte 2 and the offset of the string storage at byte 4. Each 12-byte
    // record from byte 6 holds its platform first, the name number at +6, the length at +8 and the
    // string's offset at +10.
    const int count = read16(names, 2);
    const int strings = read16(names, 4);
    for (int i = 0; i < count && 6 + (i + 1) * 12 <= names.size(); ++i) {
        const qsizetype record = 6 + i * 12;
        const int platform = read16(names, record);
        const int length = read16(names, record + 8);
        const qsizetype at = strings + read16(names, record + 10);
        if (read16(names, record + 6) != 6 || at + length > names.size()) {
            continue;
        }
        std::string name;
        // Windows records are UTF-16; Macintosh ones are single bytes.
        const int step = platform == 3 || platform == 0 ? 2 : 1;
        // Takes the second byte of each two-byte unit, which holds the whole character for ASCII
        // names.
        for (qsizetype c = at + step - 1; c < at + length; c += step) {
            name += names[c];
        }
        return name;
    }
    return {};
}

}  // namespace

PdfFont::PdfFont(const QRawFont& raw, std::string resourceName, PdfFile& file)
    : m_raw(raw),
      m_resourceName(std::move(resourceName)),
      m_unitsPerEm(std::max(16.0, raw.unitsPerEm())),
      m_advances(advancesOf(raw)) {
    // A trial subset with no glyphs marked decides whether the face can be embedded at all.
    m_embeddable = !m_advances.empty() && subsetTrueType(tablesOf(raw), {}).has_value();
    m_used.assign(m_advances.size(), false);
    m_text.resize(m_advances.size());
    if (m_embeddable) {
        // Reserved now so that page content can name the font's object before write() fills it in
        // at the end.
        m_objectId = file.reserveObject();
    }
}

double PdfFont::widthOf(std::uint32_t glyph) const {
    if (glyph >= m_advances.size()) {
        return 0;
    }
    // Example: an advance of 1229 at 2048 units per em gives 600.1, rounded to 600.
    return std::round(m_advances[glyph] * 1000.0 / m_unitsPerEm);
}

void PdfFont::markUsed(std::uint32_t glyph) {
    if (glyph < m_used.size()) {
        m_used[glyph] = true;
    }
}

bool PdfFont::mapToText(std::uint32_t glyph, std::u16string_view text) {
    if (glyph >= m_text.size()) {
        return false;
    }
    // The first text given to a glyph stays; a later, different text leaves it unchanged and
    // returns false.
    if (m_text[glyph].empty()) {
        m_text[glyph] = text;
    }
    return m_text[glyph] == text;
}

bool PdfFont::mapsTo(std::uint32_t glyph, std::u16string_view text) const {
    return glyph < m_text.size() && (m_text[glyph].empty() || m_text[glyph] == text);
}

std::uint32_t PdfFont::glyphOf(char16_t character) {
    constexpr std::uint32_t kNotAsked = 0xFFFFFFFF;
    if (m_glyphOfCharacter.empty()) {
        // Filled lazily with one slot per UTF-16 unit; kNotAsked marks slots not yet looked up.
        m_glyphOfCharacter.assign(0x10000, kNotAsked);
    }
    std::uint32_t& glyph = m_glyphOfCharacter[character];
    if (glyph == kNotAsked) {
        const QChar qc(character);
        quint32 found = 0;
        int count = 1;
        // A failed lookup stores 0, so the same character is not asked of Qt again.
        glyph = m_raw.glyphIndexesForChars(&qc, 1, &found, &count) && count == 1 ? found : 0;
    }
    return glyph;
}

std::string PdfFont::baseFontName() const {
    std::string name;
    const std::string postScriptName = postScriptNameOf(m_raw);
    const QString source = postScriptName.empty()
                               ? m_raw.familyName() + QLatin1Char('-') + m_raw.styleName()
                               : QString::fromLatin1(postScriptName);
    // Keeps ASCII letters, digits and hyphens only. Example: "Noto Sans-Bold" becomes
    // "NotoSans-Bold", returned as "TARNAB+NotoSans-Bold" for "F1".
    for (QChar c : source) {
        if (c.isLetterOrNumber() && c.unicode() < 0x80) {
            name += static_cast<char>(c.unicode());
        } else if (c == QLatin1Char('-')) {
            name += '-';
        }
    }
    return subsetTag(m_resourceName) + "+" + name;
}

// Widths of the glyphs drawn, consecutive glyphs in one list: "[3 [600 550] 40 [700]]".
std::string PdfFont::widthArray() const {
    std::string out = "[";
    std::size_t glyph = 0;
    while (glyph < m_used.size()) {
        if (!m_used[glyph]) {
            ++glyph;
            continue;
        }
        // Example: glyphs 3, 4 and 40 used give "[3 [600 550 ] 40 [700 ] ]".
        out += std::to_string(glyph) + " [";
        while (glyph < m_used.size() && m_used[glyph]) {
            appendNumber(out, widthOf(static_cast<std::uint32_t>(glyph)), 0);
            out += ' ';
            ++glyph;
        }
        out += "] ";
    }
    out += ']';
    return out;
}

std::string PdfFont::toUnicodeCMap() const {
    std::string out =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::uint32_t> mapped;
    for (std::size_t glyph = 0; glyph < m_text.size(); ++glyph) {
        // Only glyphs both drawn and given text enter the map.
        if (m_used[glyph] && !m_text[glyph].empty()) {
            mapped.push_back(static_cast<std::uint32_t>(glyph));
        }
    }
    // At most 100 entries a block, as the CMap format asks.
    for (std::size_t first = 0; first < mapped.size(); first += 100) {
        const std::size_t last = std::min(mapped.size(), first + 100);
        out += std::to_string(last - first) + " beginbfchar\n";
        for (std::size_t i = first; i < last; ++i) {
            out += '<';
            appendHex4(out, mapped[i]);
            out += "> <";
            for (char16_t unit : m_text[mapped[i]]) {
                appendHex4(out, unit);
            }
            out += ">\n";
        }
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

std::string PdfFont::descriptor(int fontFileId) const {
    const QByteArray head = m_raw.fontTable("head");
    const QByteArray hhea = m_raw.fontTable("hhea");
    // Turns font units into thousandths of the text size, as the widths are.
    const auto scaled = [this](int units) {
        return std::to_string(static_cast<int>(std::lround(units * 1000.0 / m_unitsPerEm)));
    };
    const bool italic = m_raw.style() != QFont::StyleNormal;
    std::string out = "<< /Type /FontDescriptor /FontName /" + baseFontName();
    out += italic ? " /Flags 68 /ItalicAngle -12" : " /Flags 4 /ItalicAngle 0";
    if (head.size() >= 54) {
        // The face's box from "head" and its ascent and descent from "hhea", each scaled by the
        // same factor.
        out += " /FontBBox [" + scaled(readSigned16(head, 36)) + " " +
               scaled(readSigned16(head, 38)) + " " + scaled(readSigned16(head, 40)) + " " +
               scaled(readSigned16(head, 42)) + "]";
    }
    if (hhea.size() >= 8) {
        out += " /Ascent " + scaled(readSigned16(hhea, 4)) + " /Descent " +
               scaled(readSigned16(hhea, 6)) + " /CapHeight " + scaled(readSigned16(hhea, 4));
    }
    out += " /StemV 80 /FontFile2 " + std::to_string(fontFileId) + " 0 R >>";
    return out;
}

void PdfFont::write(PdfFile& file) const {
    // Subsets again, now keeping only the glyphs marked used, so this must run after every page
    // has been drawn.
    const auto subset = subsetTrueType(tablesOf(m_raw), m_used);
    if (!subset) {
        return;  // not embeddable: its glyphs were drawn as outlines
    }
    const int fontFile = file.reserveObject();
    // /Length1 gives the subset's size before compression.
    file.writeStream(
        fontFile, "/Length1 " + std::to_string(subset->size()),
        std::string_view(subset->constData(), static_cast<std::size_t>(subset->size())), true);
    const int descriptorId = file.reserveObject();
    file.writeObject(descriptorId, descriptor(fontFile));
    const int cidFont = file.reserveObject();
    file.writeObject(
        cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + baseFontName() +
                     " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                     " /FontDescriptor " +
                     std::to_string(descriptorId) + " 0 R /CIDToGIDMap /Identity /W " +
                     widthArray() + " >>");
    const int toUnicode = file.reserveObject();
    file.writeStream(toUnicode, "", toUnicodeCMap(), true);
    // Written last under the number reserved in the constructor; it refers to the descendant font
    // and the ToUnicode stream written just before it.
    file.writeObject(m_objectId, "<< /Type /Font /Subtype /Type0 /BaseFont /" + baseFontName() +
                                     " /Encoding /Identity-H /DescendantFonts [" +
                                     std::to_string(cidFont) + " 0 R] /ToUnicode " +
                                     std::to_string(toUnicode) + " 0 R >>");
}

PdfFont& PdfFonts::fontOf(const QRawFont& raw, PdfFile& file) {
    // Consecutive runs mostly use the same face, which skips building the key.
    if (m_last != nullptr && raw == m_lastRaw) {
        return *m_last;
    }
    // The key leaves out pixel size, so every size of a face shares one font and one subset.
    const QString face = raw.familyName() + QLatin1Char('\n') + raw.styleName() +
                         QLatin1Char('\n') + QString::number(raw.weight()) +
                         QString::number(static_cast<int>(raw.style()));
    PdfFont*& font = m_byFace[face];
    if (font == nullptr) {
        // Names follow creation order: "F1", "F2" and so on, which subsetTag relies on.
        m_fonts.push_back(
            std::make_unique<PdfFont>(raw, "F" + std::to_string(m_fonts.size() + 1), file));
        font = m_fonts.back().get();
    }
    m_lastRaw = raw;
    m_last = font;
    return *font;
}

void PdfFonts::writeAll(PdfFile& file) const {
    for (const auto& font : m_fonts) {
        // Faces that cannot be embedded have no object; their glyphs were drawn as outlines.
        if (font->embeddable()) {
            font->write(file);
        }
    }
}

std::string PdfFonts::resourceEntries() const {
    std::string out;
    for (const auto& font : m_fonts) {
        if (font->embeddable()) {
            out += "/" + font->resourceName() + " " + std::to_string(font->objectId()) + " 0 R ";
        }
    }
    return out;
}

}  // namespace tarn::render
