// The faces a PDF draws with: which glyphs each draws and what text they stand for, and the
// objects that embed them (Type 0 fonts over TrueType subsets, named by glyph number).
#pragma once

#include <QHash>
#include <QRawFont>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PdfFile.h"

namespace tarn::render {

class PdfFont {
public:
    // Reserves the font's object in `file` when the face can be embedded.
    PdfFont(const QRawFont& raw, std::string resourceName, PdfFile& file);

    const std::string& resourceName() const { return m_resourceName; }
    int objectId() const { return m_objectId; }
    const QRawFont& rawFont() const { return m_raw; }
    // Drawn as text only with TrueType outlines; other faces are drawn as outlines of glyphs.
    bool embeddable() const { return m_embeddable; }
    // The glyph's advance in thousandths of the font's size, as the PDF's width table states it.
    double widthOf(std::uint32_t glyph) const;

    void markUsed(std::uint32_t glyph);
    // What the glyph stands for when text is copied; false when it already stands for other
    // text (a document can give a glyph one meaning only).
    bool mapToText(std::uint32_t glyph, std::u16string_view text);
    bool mapsTo(std::uint32_t glyph, std::u16string_view text) const;
    // The font's own glyph for a character, before any shaping; 0 where it has none.
    std::uint32_t glyphOf(char16_t character);
    void write(PdfFile& file) const;

private:
    std::string baseFontName() const;
    std::string widthArray() const;
    std::string toUnicodeCMap() const;
    std::string descriptor(int fontFileId) const;

    QRawFont m_raw;
    std::string m_resourceName;
    int m_objectId = 0;
    bool m_embeddable = false;
    double m_unitsPerEm = 1000;
    std::vector<std::uint16_t> m_advances;          // by glyph, in font units
    std::vector<bool> m_used;                       // by glyph
    std::vector<std::u16string> m_text;             // by glyph; empty while unknown
    std::vector<std::uint32_t> m_glyphOfCharacter;  // by UTF-16 unit; filled as asked
};

class PdfFonts {
public:
    // The document's font for the face `raw` draws with, whatever its size.
    PdfFont& fontOf(const QRawFont& raw, PdfFile& file);
    // Every font's objects; call once, after the last page.
    void writeAll(PdfFile& file) const;
    // The entries of the /Font resource dictionary: "/F1 12 0 R ...".
    std::string resourceEntries() const;

private:
    std::vector<std::unique_ptr<PdfFont>> m_fonts;
    QHash<QString, PdfFont*> m_byFace;
    QRawFont m_lastRaw;
    PdfFont* m_last = nullptr;
};

}  // namespace tarn::render
