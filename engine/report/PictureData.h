// The image inside a picture view's Picture.PropData: hex text, optionally led by the name of
// the picture class (a length byte and "TPngImage", "TJPEGImage", "TBitmap", ...).
#pragma once

#include <string>
#include <string_view>

namespace tarn::engine {

// The image file bytes; empty when the property holds no valid hex.
std::string pictureBytesFromPropData(std::u16string_view hex);

}  // namespace tarn::engine
