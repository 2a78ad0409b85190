// Where the designer puts a page's bands: stacked from the top in the order the engine lays them
// out, each below the one above with a strip for its caption between them, all as wide as the
// page's printable area.
#pragma once

#include "engine/report/ReportObject.h"

namespace tarn::ui {

// The strip above each band where its caption is drawn, clear of the band's objects.
inline constexpr double kBandCaptionStripMm = 4;

// The page's printable width (paper less its left and right margins) in pixels.
double printableWidthOf(const engine::ReportObject& page);

// Restacks the page's bands: report title, page header, column header, then the headers, data
// bands and footers in their order from the top (which ties them together), report summary,
// column footer and page footer; a child band right below the band that names it. Only Left,
// Top and Width of the bands change, and only where they differ.
void stackBands(engine::ReportObject& page);

}  // namespace tarn::ui
