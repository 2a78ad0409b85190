// Cutting a band that does not fit its page: what stays above the page's foot, and what goes on
// to the next page.
#pragma once

#include <optional>
#include <vector>

#include "engine/report/BandStretch.h"
#include "engine/report/PreparedPage.h"
#include "engine/report/TextMeasure.h"

namespace tarn::engine {

// A band cut in two, each part placed from its own top.
struct BandCut {
    std::vector<PreparedItem> kept;  // on this page
    std::vector<DrawnView> rest;     // on the next page; none when the band ends on this one
    double restHeight = 0;
};

// Cuts a band `height` pixels tall, drawn as `views` from its top, `at` pixels below its top.
// What ends above the line stays. A memo across the line is split between its lines of text:
// the lines that fit stay, in a memo that ends under the last of them, and the others go on in
// a memo of the same look; a vertical rule is cut in two. Anything else across the line (a
// picture, a shape, a memo whose first line does not fit, or any memo without a measure) goes on
// whole, and what is under it with it. The next page's part starts at the highest thing that
// goes on. Empty when nothing would stay: the band then moves whole to the next page. On an
// `emptyPage` it never is: what cannot be split and is taller than the page stays there, as
// nothing would ever hold it.
std::optional<BandCut> cutBand(const std::vector<DrawnView>& views, double height, double at,
                               const TextMeasure* measure, bool emptyPage);

}  // namespace tarn::engine
