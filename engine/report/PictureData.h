// The image inside a picture view's Picture.PropData: hex text, optionally led by the name of
// the picture class (a length byte and "TPngImage", "TJPEGImage", "TBitmap", ...).
#pragma once

#include <string>
#include <string_view>

namespace tarn::engine {

// The bytes hex text stands for (blanks between digits allowed); empty when it is not hex.
std::string bytesFromHex(std::u16string_view hex);

// The image file bytes; empty when the property holds no valid hex.
std::string pictureBytesFromPropData(std::u16string_view hex);

}  // namespace tarn::engine
