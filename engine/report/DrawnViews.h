// Barcode and check-box views as prepared items: their properties read, their value's source,
// their fill and frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/report/PreparationHost.h"
#include "engine/report/PreparedPage.h"
#include "engine/report/ReportObject.h"
#include "engine/report/ViewStyle.h"

namespace tarn::engine {

// The expression that gives the view's value: `Expression`, else `DataSet."DataField"` when
// both are set; empty when the view keeps its own value (`Text`, `Checked`).
std::u16string dataExpressionOf(const ReportObject& view);

// What of a barcode or check-box view is not drawn (an unknown BarType or CheckStyle, the text
// beside turned bars), for the warnings of `check`; nothing for other objects.
std::vector<std::string> undrawnPartsOf(const ReportObject& view);

// The barcode (TfrxBarCodeView, TfrxBarcode2DView) showing `data`, over its fill and under its
// frame. A value its symbology refuses fails through the host, naming the view.
std::vector<PreparedItem> barcodeViewItems(const ReportObject& view, const PixelRect& rect,
                                           const StyleSources& sources, std::u16string_view data,
                                           PreparationHost& host);

// The check box with the mark of CheckStyle in CheckColor, or of UncheckStyle when not checked.
std::vector<PreparedItem> checkBoxViewItems(const ReportObject& view, const PixelRect& rect,
                                            const StyleSources& sources, bool checked);

}  // namespace tarn::engine
