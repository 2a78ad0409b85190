// The placement of a prepared page on a paper set up by hand.
#include "engine/ui/PrintPlacement.h"

#include <algorithm>

namespace tarn::ui {

PrintPlacement placeOnPaper(double pageWidthMm, double pageHeightMm, AreaMm printable) {
    double scale = 1;
    if (pageWidthMm > 0 && pageHeightMm > 0 && printable.width > 0 && printable.height > 0) {
        scale = std::min({1.0, printable.width / pageWidthMm, printable.height / pageHeightMm});
    }
    return {scale, printable.left, printable.top};
}

}  // namespace tarn::ui
