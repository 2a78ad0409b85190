// The check box view's defaults and its drawing on the design page.
#include "engine/ui/DesignCheckBox.h"

#include <algorithm>

#include "engine/report/ViewStyle.h"

namespace tarn::ui {
namespace {

using engine::PreparedLine;

// One stroke of the mark between two points of the box, given as fractions of its side.
void stroke(engine::PreparedPage& layout, const engine::PixelRect& box, double width,
            engine::Rgb color, double x1, double y1, double x2, double y2) {
    // Turns the fractions into paper pixels inside the box: with a box at left 10 and 20 wide, a
    // fraction of 0.2 lands at x 14.
    PreparedLine line;
    line.x1 = box.left + x1 * box.width;
    line.y1 = box.top + y1 * box.height;
    line.x2 = box.left + x2 * box.width;
    line.y2 = box.top + y2 * box.height;
    line.width = width;
    line.color = color;
    layout.items.emplace_back(line);
}

}  // namespace

// Every default is written out, so a new box starts checked and shows the first style of
// kCheckStyles.
void setCheckBoxDefaults(engine::ReportObject& checkBox) {
    checkBox.setBoolean(u"Checked", true);
    checkBox.setAttribute(u"CheckStyle", std::u16string(kCheckStyles[0]));
    checkBox.setAttribute(u"Expression", u"");
}

void addCheckBoxItems(const engine::ReportObject& checkBox, const engine::PixelRect& rect,
                      engine::PreparedPage& layout) {
    // The box is the largest centred square: a 40 by 20 rect gives a side of 20, shifted 10 to the
    // right and 0 down.
    const double side = std::min(rect.width, rect.height);
    const engine::PixelRect box{rect.left + (rect.width - side) / 2,
                                rect.top + (rect.height - side) / 2, side, side};
    engine::PreparedShape frame;
    frame.rect = box;
    frame.fill = engine::colorFromValue(checkBox.integer(u"Color", 536870911));
    frame.frameWidth = checkBox.number(u"Frame.Width", 1);
    frame.frameColor =
        engine::colorFromValue(checkBox.integer(u"Frame.Color", 0)).value_or(engine::Rgb{});
    layout.items.emplace_back(frame);
    // An unchecked box draws only its frame.
    if (!checkBox.boolean(u"Checked", true)) {
        return;
    }
    const engine::Rgb color =
        engine::colorFromValue(checkBox.integer(u"CheckColor", 0)).value_or(engine::Rgb{});
    // The mark's stroke is an eighth of the side but never thinner than 1: a side of 40 gives 5, a
    // side of 6 gives 1.
    const double width = std::max(1.0, side / 8);
    const std::u16string style = checkBox.attribute(u"CheckStyle", kCheckStyles[0]);
    if (style == u"csCross" || style == u"csLineCross") {
        // Both crosses share the diagonals; csLineCross draws them 1 pixel wide, csCross at the
        // full stroke width.
        const double thin = style == u"csLineCross" ? 1.0 : width;
        stroke(layout, box, thin, color, 0.2, 0.2, 0.8, 0.8);
        stroke(layout, box, thin, color, 0.2, 0.8, 0.8, 0.2);
    } else if (style == u"csPlus") {
        stroke(layout, box, width, color, 0.5, 0.2, 0.5, 0.8);
        stroke(layout, box, width, color, 0.2, 0.5, 0.8, 0.5);
    } else {  // csCheck, and what the designer does not know
        // Two strokes meet at the fraction point (0.42, 0.75), the bottom of the tick.
        stroke(layout, box, width, color, 0.2, 0.5, 0.42, 0.75);
        stroke(layout, box, width, color, 0.42, 0.75, 0.8, 0.25);
    }
}

}  // namespace tarn::ui
