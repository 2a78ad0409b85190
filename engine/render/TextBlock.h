// A memo's text laid out once for every output (screen, printer, PDF): its lines, where they
// sit, the font that draws them and the box that clips them.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QTextLayout>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/report/PreparedPage.h"

namespace tarn::render {

struct TextBlock {
    std::unique_ptr<QTextLayout> layout;  // lines positioned relative to `origin`
    QPointF origin;
    QRectF clip;  // the memo's box, in device units
    QColor color;
};

// The fonts one page has asked for, with their leading: a page draws many memos in a few fonts,
// and making a QFont (with its stand-ins) for each memo cost more than laying its text out.
class FontCache {
public:
    struct Entry {
        engine::FontSpec requested;  // the memo's font as the report gives it
        double scale;
        bool persian;
        QFont font;
        double leading;
    };
    const Entry& fontFor(const engine::FontSpec& requested, double scale, bool persian);

private:
    std::vector<Entry> m_entries;
};

// Lays out `text` at `scale` device units per 96-dpi pixel: wrapped at words when the memo wraps
// (inside a word only where the word is longer than the line), aligned in the memo's box less
// its gaps, in the memo's direction or, without one, the direction of its first strong letter.
TextBlock layoutText(const engine::PreparedText& text, double scale, FontCache& fonts);

// True when the text has letters of the Arabic script (Persian): it is drawn with a Persian face
// first.
bool hasArabicScript(std::u16string_view text);

// True when the text's first letter with a direction is written right to left.
bool startsRightToLeft(const std::u16string& text);

// The font a memo's text is drawn in at `scale`: the report's face, its stand-ins, and a face
// for Persian.
QFont fontFor(const engine::FontSpec& fontSpec, double scale, bool persian);

}  // namespace tarn::render
