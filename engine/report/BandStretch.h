// Growing a band to its text: memos take the height their text needs, objects under a grown one
// move down with it, objects that reach to the band's foot follow it, and the band takes the
// height of what it holds.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/report/PreparedPage.h"
#include "engine/report/ReportObject.h"
#include "engine/report/TextMeasure.h"

namespace tarn::engine {

enum class StretchMode : std::uint8_t { DontStretch, ActualHeight, MaxHeight };
enum class ShiftMode : std::uint8_t { Always, DontShift, WhenOverlapped };

// One view of a band as drawn, placed from the band's top, with what it asks of growing.
struct DrawnView {
    PreparedItem item;
    StretchMode stretch = StretchMode::DontStretch;
    bool canGrow = false;    // grows to its text, never shrinks
    bool canShrink = false;  // shrinks to its text, never grows
    ShiftMode shift = ShiftMode::Always;
};

// What the view's StretchMode, CanGrow, CanShrink and ShiftMode say.
DrawnView growingOf(const ReportObject& view, PreparedItem item);

// Whether anything in the band asks to grow: then its height is worked out after its views are
// drawn.
bool bandStretches(const ReportObject& band);

// Where an item reaches on the page, in pixels.
struct ItemExtent {
    double top;
    double bottom;
    double left;
    double right;
};
ItemExtent extentOf(const PreparedItem& item);

// Moves the item down the page by `by` pixels (up where negative).
void moveDown(PreparedItem& item, double by);

// Moves the item across the page by `by` pixels.
void moveRight(PreparedItem& item, double by);

// Whether a memo of the band shows the page number ([Page#], [Page]): drawn before the band is
// known to fit, it is drawn again when the band moves to another page.
bool showsPageNumber(ReportObject& band);

// Grows and shifts the views and returns the band's height: its designed height, or more where
// its views reach further down.
double stretchBand(std::vector<DrawnView>& views, double designedHeight,
                   const TextMeasure& measure);

}  // namespace tarn::engine
