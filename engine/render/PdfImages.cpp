// Writes pictures as PDF image objects: 8-bit RGB, with a grey soft mask where they have alpha.
#include "engine/render/PdfImages.h"

#include <functional>

namespace tarn::render {
namespace {

std::string imageDictionary(const QImage& image, const char* colorSpace) {
    return "/Type /XObject /Subtype /Image /Width " + std::to_string(image.width()) + " /Height " +
           std::to_string(image.height()) + " /ColorSpace /" + colorSpace + " /BitsPerComponent 8";
}

// The image's rows without the padding QImage keeps at the end of each.
std::string samplesOf(const QImage& image, int bytesPerPixel) {
    std::string samples;
    // Example: an RGB image 3 pixels wide keeps 9 bytes of each row.
    const auto rowBytes = static_cast<std::size_t>(image.width()) * bytesPerPixel;
    samples.reserve(rowBytes * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        samples.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    }
    return samples;
}

// The soft mask's object, or 0 for an opaque image.
int writeAlpha(const QImage& image, PdfFile& file) {
    if (!image.hasAlphaChannel()) {
        return 0;
    }
    // One alpha byte for each pixel, written as a grey image.
    const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
    const int id = file.reserveObject();
    file.writeStream(id, imageDictionary(alpha, "DeviceGray"), samplesOf(alpha, 1), true);
    return id;
}

}  // namespace

std::string PdfImages::nameOf(const QImage& image, std::string_view encoded, PdfFile& file) {
    const std::size_t key = std::hash<std::string_view>{}(encoded);
    // Equal hashes are compared by their full bytes, so two different images never share a name.
    auto [first, last] = m_written.equal_range(key);
    for (auto it = first; it != last; ++it) {
        if (it->second.encoded == encoded) {
            return it->second.name;
        }
    }
    // The mask is written before the image, whose dictionary must name the mask's object.
    const int mask = writeAlpha(image, file);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::string dictionary = imageDictionary(rgb, "DeviceRGB");
    if (mask != 0) {
        dictionary += " /SMask " + std::to_string(mask) + " 0 R";
    }
    const int id = file.reserveObject();
    file.writeStream(id, dictionary, samplesOf(rgb, 3), true);
    // Names follow the count already written: "Im1", "Im2" and so on.
    const std::string name = "Im" + std::to_string(m_written.size() + 1);
    m_written.emplace(key, Written{std::string(encoded), name, id});
    // Kept as it grows, so resourceEntries() only returns it.
    m_entries += "/" + name + " " + std::to_string(id) + " 0 R ";
    return name;
}

std::string PdfImages::resourceEntries() const {
    return m_entries;
}

}  // namespace tarn::render
