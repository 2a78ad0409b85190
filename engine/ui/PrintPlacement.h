// Where a prepared page goes on the paper the user chose in Page Setup: inside the printable
// area, at its top-left corner, shrunk to fit when it is larger (never enlarged).
#pragma once

namespace tarn::ui {

struct AreaMm {
    double left;
    double top;
    double width;
    double height;
};

struct PrintPlacement {
    double scale;  // 1: the page's own size
    double leftMm;
    double topMm;
};

PrintPlacement placeOnPaper(double pageWidthMm, double pageHeightMm, AreaMm printable);

}  // namespace tarn::ui
