// Measures text with the layout the PDF uses, so that what grows to fit fits when drawn.
#include "engine/render/LaidOutTextMeasure.h"

#include <algorithm>

#include "engine/render/TextBlock.h"

namespace tarn::render {
namespace {

// The PDF's resolution: fonts come in whole device pixels, and at 96 dpi their rounding would
// make a memo a line short or long in print.
constexpr double kMeasureScale = 720.0 / 96;

// Where each character of the laid-out text stands in the memo's own text: the layout reads a
// CR LF line break as one character.
std::vector<std::size_t> originalOffsets(const std::u16string& text) {
    std::vector<std::size_t> offsets;
    offsets.reserve(text.size() + 1);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') {
            continue;
        }
        offsets.push_back(at);
    }
    offsets.push_back(text.size());
    return offsets;
}

}  // namespace

double LaidOutTextMeasure::heightOf(const engine::PreparedText& text) const {
    if (text.text.empty()) {
        return 2 * text.gapY;
    }
    FontCache fonts;
    const TextBlock block = layoutText(text, kMeasureScale, fonts);
    double bottom = 0;
    for (int i = 0; i < block.layout->lineCount(); ++i) {
        const QTextLine line = block.layout->lineAt(i);
        bottom = std::max(bottom, line.y() + line.height());
    }
    return bottom / kMeasureScale + 2 * text.gapY;
}

std::vector<engine::TextLineSpan> LaidOutTextMeasure::linesOf(
    const engine::PreparedText& text) const {
    std::vector<engine::TextLineSpan> lines;
    if (text.text.empty()) {
        return lines;
    }
    FontCache fonts;
    const TextBlock block = layoutText(text, kMeasureScale, fonts);
    const auto offsets = originalOffsets(text.text);
    for (int i = 0; i < block.layout->lineCount(); ++i) {
        const QTextLine line = block.layout->lineAt(i);
        const double top = (block.origin.y() + line.y()) / kMeasureScale - text.rect.top;
        const auto start =
            std::min<std::size_t>(static_cast<std::size_t>(line.textStart()), offsets.size() - 1);
        lines.push_back({offsets[start], top, top + line.height() / kMeasureScale});
    }
    return lines;
}

std::shared_ptr<const engine::TextMeasure> laidOutTextMeasure() {
    return std::make_shared<LaidOutTextMeasure>();
}

}  // namespace tarn::render
