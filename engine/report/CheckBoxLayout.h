// Check boxes as prepared lines: the mark of CheckStyle when checked, of UncheckStyle when not.
#pragma once

#include <string_view>
#include <vector>

#include "engine/report/PreparedPage.h"

namespace tarn::engine {

// Whether a CheckStyle (csCross, csCheck, csLineCross, csPlus) or UncheckStyle (usEmpty,
// usCross, usLineCross, usMinus) name is drawn.
bool isKnownCheckStyle(std::u16string_view style);

// The mark named by `style` in `color`, in the box: csLineCross and usLineCross run from corner
// to corner, the others keep to a square in the box's middle. Nothing for usEmpty and unknown
// names.
std::vector<PreparedItem> checkMarkLines(std::u16string_view style, const PixelRect& box,
                                         const Rgb& color);

}  // namespace tarn::engine
