// Measures text with the layout the PDF uses, so that what grows to fit fits when drawn.
#include "engine/render/LaidOutTextMeasure.h"

#include "engine/render/TextBlock.h"

namespace tarn::render {
namespace {

// The PDF's resolution: fonts come in whole device pixels, and at 96 dpi their rounding would
// make a memo a line short or long in print.
constexpr double kMeasureScale = 720.0 / 96;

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

std::shared_ptr<const engine::TextMeasure> laidOutTextMeasure() {
    return std::make_shared<LaidOutTextMeasure>();
}

}  // namespace tarn::render
