// Barcodes as prepared shapes: the symbol encoded by zint, its bars (or modules) as filled
// rectangles scaled into the view's box, and the human-readable text under the bars.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/report/PreparedPage.h"

namespace tarn::engine {

// The symbology refuses the data (a letter in an EAN-13, a wrong check digit); what() is the
// encoder's message.
class BarcodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BarcodeLook {
    PixelRect rect;
    int rotation = 0;       // 0, 90, 180 or 270 degrees, counter-clockwise
    bool showText = false;  // the text under the bars; drawn only at rotation 0
    FontSpec font;          // of the text; its colour is the bars' colour too
};

// Whether the report files' BarType name (bcCode128, bcCodeEAN13, bcCodeQR, ...) is drawn.
bool isKnownBarType(std::u16string_view barType);

// The bars of `data` in the symbology barType names, placed in look.rect: stretched to the box
// for linear symbols, square modules from the box's top-left corner for two-dimensional ones.
// Nothing for an unknown BarType; BarcodeError when the symbology refuses the data.
std::vector<PreparedItem> layOutBarcode(std::u16string_view barType, std::u16string_view data,
                                        const BarcodeLook& look);

}  // namespace tarn::engine
