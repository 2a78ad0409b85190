// The height a memo's text takes and where its lines fall, from the same layout that draws it
// (TextBlock): what growing and splitting memos ask of the drawing library. Needs a
// QGuiApplication.
#pragma once

#include <memory>

#include "engine/report/TextMeasure.h"

namespace tarn::render {

class LaidOutTextMeasure final : public engine::TextMeasure {
public:
    double heightOf(const engine::PreparedText& text) const override;
    std::vector<engine::TextLineSpan> linesOf(const engine::PreparedText& text) const override;
};

// A measure to give a report before it is prepared for drawing.
std::shared_ptr<const engine::TextMeasure> laidOutTextMeasure();

}  // namespace tarn::render
