// A TrueType font cut down to the glyphs a document draws: the glyphs keep their numbers (the
// rest are left empty), so a PDF can name glyphs by their number in the original font.
#pragma once

#include <QByteArray>
#include <functional>
#include <optional>
#include <vector>

namespace tarn::render {

// The font's tables by tag ("glyf", "head", ...); empty when the font lacks the table.
using FontTableReader = std::function<QByteArray(const char* tag)>;

// An sfnt file holding the glyphs marked in `used` (indexed by glyph number), the glyphs they are
// built from, and glyph 0; nullopt when the font has no TrueType outlines ("glyf" and "loca") or
// its tables are damaged.
std::optional<QByteArray> subsetTrueType(const FontTableReader& table, std::vector<bool> used);

}  // namespace tarn::render
