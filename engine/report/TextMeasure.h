// How a memo's text is laid out: its height, asked by preparation to grow memos to their text,
// and its lines, asked to split a memo between two pages. The engine's layout has no fonts of
// its own; the drawing library answers (with the same layout that draws the text), and a host
// that never draws (the service) gives none, so memos keep their designed height there and move
// whole rather than split.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/report/PreparedPage.h"

namespace tarn::engine {

// One laid-out line of a memo's text.
struct TextLineSpan {
    std::size_t start = 0;  // where the line starts in the memo's text
    double top = 0;         // from the memo's top, in 96-dpi pixels, its gap above included
    double bottom = 0;
};

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The height, in 96-dpi pixels, that shows all of the text's lines at its width, with its
    // gaps above and below.
    virtual double heightOf(const PreparedText& text) const = 0;
    // The text's lines in the memo's box as drawn, top to bottom; none for an empty text.
    virtual std::vector<TextLineSpan> linesOf(const PreparedText& text) const = 0;
};

}  // namespace tarn::engine
