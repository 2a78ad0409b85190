// A stand-in for the drawing library's text measure: every line of a memo's text, ended by its
// line breaks, takes 20 pixels, so that tests can work out places by hand. No wrapping.
#pragma once

#include <algorithm>

#include "engine/report/TextMeasure.h"

namespace tarn::fakes {

class TwentyPixelLines final : public engine::TextMeasure {
public:
    static constexpr double kLineHeight = 20;

    double heightOf(const engine::PreparedText& text) const override {
        const auto lines = 1 + std::count(text.text.begin(), text.text.end(), u'\n');
        return kLineHeight * static_cast<double>(lines) + 2 * text.gapY;
    }

    std::vector<engine::TextLineSpan> linesOf(const engine::PreparedText& text) const override {
        std::vector<engine::TextLineSpan> lines;
        if (text.text.empty()) {
            return lines;
        }
        std::size_t start = 0;
        for (double top = text.gapY;; top += kLineHeight) {
            lines.push_back({start, top, top + kLineHeight});
            const auto end = text.text.find(u'\n', start);
            if (end == std::u16string::npos) {
                return lines;
            }
            start = end + 1;
        }
    }
};

}  // namespace tarn::fakes
