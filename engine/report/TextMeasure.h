// How tall a memo's text is when laid out: asked by preparation to grow memos to their text.
// The engine's layout has no fonts of its own; the drawing library answers (with the same layout
// that draws the text), and a host that never draws (the service) gives none, so memos keep
// their designed height there.
#pragma once

#include "engine/report/PreparedPage.h"

namespace tarn::engine {

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The height, in 96-dpi pixels, that shows all of the text's lines at its width, with its
    // gaps above and below.
    virtual double heightOf(const PreparedText& text) const = 0;
};

}  // namespace tarn::engine
