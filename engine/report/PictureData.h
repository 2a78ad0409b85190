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

// Picture.PropData for an image file's bytes as report files store them: the picture class's
// name ("TPngImage", "TJPEGImage", "TBitmap", a bitmap's size after it) and the file in
// upper-case hex. Empty for bytes that are no PNG, JPEG or BMP file.
std::u16string propDataFromPictureBytes(std::string_view bytes);

}  // namespace tarn::engine
