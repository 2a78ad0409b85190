// Where the items of prepared pages stand, written out so that tests can compare them with
// places worked out by hand.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/report/PreparedPage.h"
#include "platform/TextCodec.h"

namespace tarn::engine::test {

// The top margin of the test reports: 10 mm.
inline constexpr double kTopMargin = 10 * kPixelsPerMm;

// "Name top height" of each memo, "shape top height" of each shape and "rule top bottom" of each
// line, in whole pixels from the top margin, page by page.
inline std::vector<std::vector<std::string>> placesOf(const std::vector<PreparedPage>& pages) {
    std::vector<std::vector<std::string>> places;
    const auto px = [](double value) { return std::to_string(std::lround(value - kTopMargin)); };
    const auto size = [](double value) { return std::to_string(std::lround(value)); };
    for (const auto& page : pages) {
        auto& lines = places.emplace_back();
        for (const auto& item : page.items) {
            if (const auto* text = std::get_if<PreparedText>(&item)) {
                lines.push_back(platform::utf16ToUtf8(text->objectName) + " " + px(text->rect.top) +
                                " " + size(text->rect.height));
            } else if (const auto* shape = std::get_if<PreparedShape>(&item)) {
                lines.push_back("shape " + px(shape->rect.top) + " " + size(shape->rect.height));
            } else if (const auto* line = std::get_if<PreparedLine>(&item)) {
                lines.push_back("rule " + px(line->y1) + " " + px(line->y2));
            }
        }
    }
    return places;
}

// "Name left top: text" of each memo, in whole pixels from the left and top margins (10 mm
// each), page by page.
inline std::vector<std::vector<std::string>> memoPlacesOf(const std::vector<PreparedPage>& pages) {
    std::vector<std::vector<std::string>> places;
    const auto px = [](double value) { return std::to_string(std::lround(value - kTopMargin)); };
    for (const auto& page : pages) {
        auto& lines = places.emplace_back();
        for (const auto& item : page.items) {
            if (const auto* text = std::get_if<PreparedText>(&item)) {
                lines.push_back(platform::utf16ToUtf8(text->objectName) + " " +
                                px(text->rect.left) + " " + px(text->rect.top) + ": " +
                                platform::utf16ToUtf8(text->text));
            }
        }
    }
    return places;
}

}  // namespace tarn::engine::test
