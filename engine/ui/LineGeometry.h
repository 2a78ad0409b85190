// A line view's two ends, as the engine draws a line and as report files keep it: Left and Top
// are one end, Width and Height (either may be negative) the way to the other end; a line
// without Diagonal runs along the one of them that is not zero (horizontally when both are).
#pragma once

#include "engine/report/ReportObject.h"

namespace tarn::ui {

struct LineEnds {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

// The ends in the line's own coordinates (those of its parent), as the engine draws them.
LineEnds lineEndsOf(const engine::ReportObject& line);

// Stores the ends: the left one (the upper one of an upright line) as Left and Top, so that
// Width is never negative and a line rising to the right has a negative Height; Diagonal is
// set where the line slants and cleared where it does not.
void setLineEnds(engine::ReportObject& line, const LineEnds& ends);

// The line across another box (own coordinates, no negative extent), running the way it ran
// across its old one: from the top-left to the bottom-right corner, or rising from the
// bottom-left to the top-right.
void setLineBox(engine::ReportObject& line, double left, double top, double width, double height);

}  // namespace tarn::ui
