// A reader of Rich Text Format of our own, for rich views: the plain text, the runs of it each
// drawn in one font, and the alignment and direction of the first paragraph. Pictures, tables
// and embedded objects are not read: the reader names what it dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/report/PreparedPage.h"

namespace tarn::engine {

struct RtfText {
    std::u16string text;  // paragraphs and lines separated by LF
    // In order, side by side, covering the text; one per change of font.
    std::vector<TextRun> runs;
    std::optional<HorizontalAlign> align;  // \ql \qr \qc \qj of the first paragraph
    bool rightToLeft = false;              // \rtlpar of the first paragraph
    // What was not read as written ("its pictures are not drawn"), each once, in order met.
    std::vector<std::string> dropped;
};

// Reads the RTF document; `base` gives the font where the document names none (its colour for
// \cf0, its face where the font table lacks one). Malformed input reads as far as it makes sense.
RtfText readRtf(std::string_view rtf, const FontSpec& base);

// The RTF document in a rich view's RichEdit.PropData (hex, perhaps led by a few bytes of its
// own before "{\rtf"); empty when it holds none.
std::string rtfFromPropData(std::u16string_view hex);

}  // namespace tarn::engine
