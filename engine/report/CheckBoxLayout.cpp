// Draws the marks of check boxes as lines.
#include "engine/report/CheckBoxLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

namespace tarn::engine {
namespace {

// A point of a mark in the unit square: 0,0 the square's top-left, 1,1 its bottom-right.
struct UnitPoint {
    double x;
    double y;
};

struct UnitStroke {
    UnitPoint from;
    UnitPoint to;
};

enum class MarkBox : std::uint8_t { Square, WholeBox };

struct CheckMark {
    std::u16string_view name;
    MarkBox box;
    std::initializer_list<UnitStroke> strokes;
};

// Keep in step with the CheckStyle and UncheckStyle names in docs/reports.md.
const std::array<CheckMark, 8> kMarks{{
    {u"csCross", MarkBox::Square, {{{0.2, 0.2}, {0.8, 0.8}}, {{0.8, 0.2}, {0.2, 0.8}}}},
    {u"csCheck", MarkBox::Square, {{{0.2, 0.5}, {0.4, 0.75}}, {{0.4, 0.75}, {0.8, 0.2}}}},
    {u"csLineCross", MarkBox::WholeBox, {{{0, 0}, {1, 1}}, {{1, 0}, {0, 1}}}},
    {u"csPlus", MarkBox::Square, {{{0.5, 0.2}, {0.5, 0.8}}, {{0.2, 0.5}, {0.8, 0.5}}}},
    {u"usEmpty", MarkBox::Square, {}},
    {u"usCross", MarkBox::Square, {{{0.2, 0.2}, {0.8, 0.8}}, {{0.8, 0.2}, {0.2, 0.8}}}},
    {u"usLineCross", MarkBox::WholeBox, {{{0, 0}, {1, 1}}, {{1, 0}, {0, 1}}}},
    {u"usMinus", MarkBox::Square, {{{0.2, 0.5}, {0.8, 0.5}}}},
}};

const CheckMark* markNamed(std::u16string_view name) {
    const auto* found = std::find_if(kMarks.begin(), kMarks.end(),
                                     [&](const CheckMark& mark) { return mark.name == name; });
    return found == kMarks.end() ? nullptr : &*found;
}

}  // namespace

bool isKnownCheckStyle(std::u16string_view style) {
    return markNamed(style) != nullptr;
}

std::vector<PreparedItem> checkMarkLines(std::u16string_view style, const PixelRect& box,
                                         const Rgb& color) {
    const auto* mark = markNamed(style);
    if (mark == nullptr) {
        return {};
    }
    PixelRect area = box;
    if (mark->box == MarkBox::Square) {
        const double side = std::min(box.width, box.height);
        area = {box.left + (box.width - side) / 2, box.top + (box.height - side) / 2, side, side};
    }
    // Bold strokes inside the square, as a pen would tick a paper form; hairlines across it.
    const double width =
        mark->box == MarkBox::Square ? std::max(1.0, std::min(area.width, area.height) / 10) : 1;
    std::vector<PreparedItem> lines;
    for (const auto& stroke : mark->strokes) {
        lines.emplace_back(PreparedLine{area.left + stroke.from.x * area.width,
                                        area.top + stroke.from.y * area.height,
                                        area.left + stroke.to.x * area.width,
                                        area.top + stroke.to.y * area.height, width, color});
    }
    return lines;
}

}  // namespace tarn::engine
