// Reading and writing a line's ends in the report file's terms.
#include "engine/ui/LineGeometry.h"

#include <utility>

namespace tarn::ui {

// Keep in step with ReportPreparer::addLine, which draws the line from the same attributes.
LineEnds lineEndsOf(const engine::ReportObject& line) {
    // Without Diagonal, only one extent counts. A non-zero Width makes the line horizontal and its
    // Height is ignored; a zero Width makes it vertical. For example, Left 10, Top 5, Width 30,
    // Height 7 gives (10,5)-(40,5), while Width 0, Height 40 gives (10,5)-(10,45).
    const double width = line.width();
    const double height = line.height();
    const bool diagonal = line.boolean(u"Diagonal", false);
    const double left = line.left();
    const double top = line.top();
    return {left, top, left + (diagonal || width != 0 ? width : 0),
            top + (diagonal || width == 0 ? height : 0)};
}

void setLineEnds(engine::ReportObject& line, const LineEnds& ends) {
    LineEnds stored = ends;
    // The ends are swapped so that x1 <= x2, and for an upright line so that y1 <= y2. For
    // example, ends (50,20)-(10,40) are stored as Left 10, Top 40, Width 40, Height -20.
    if (stored.x2 < stored.x1 || (stored.x2 == stored.x1 && stored.y2 < stored.y1)) {
        std::swap(stored.x1, stored.x2);
        std::swap(stored.y1, stored.y2);
    }
    line.setNumber(u"Left", stored.x1);
    line.setNumber(u"Top", stored.y1);
    line.setNumber(u"Width", stored.x2 - stored.x1);
    line.setNumber(u"Height", stored.y2 - stored.y1);
    const bool slants = stored.x2 != stored.x1 && stored.y2 != stored.y1;
    // Diagonal is written only when the line slants or was already true, so a straight line that
    // never had the attribute does not gain one.
    if (slants) {
        line.setAttribute(u"Diagonal", u"True");
    } else if (line.boolean(u"Diagonal", false)) {
        line.setAttribute(u"Diagonal", u"False");
    }
}

void setLineBox(engine::ReportObject& line, double left, double top, double width, double height) {
    const LineEnds old = lineEndsOf(line);
    // The line rises when exactly one extent is negative. Horizontal and vertical lines give a
    // product of 0 and take the falling form. For example, old ends (0,30)-(20,10) give 20 * -20 <
    // 0, so box 0,0,50,10 becomes (0,10)-(50,0).
    const bool rises = (old.x2 - old.x1) * (old.y2 - old.y1) < 0;
    setLineEnds(line, rises ? LineEnds{left, top + height, left + width, top}
                            : LineEnds{left, top, left + width, top + height});
}

}  // namespace tarn::ui
