// The pictures a PDF draws, each written once however many pages show it (a logo in every page
// header is one image object).
#pragma once

#include <QImage>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/PdfFile.h"

namespace tarn::render {

class PdfImages {
public:
    // The resource name ("Im1") of the image stored as `encoded`, writing it at first use.
    std::string nameOf(const QImage& image, std::string_view encoded, PdfFile& file);
    // The entries of the /XObject resource dictionary: "/Im1 30 0 R ...".
    std::string resourceEntries() const;

private:
    struct Written {
        std::string encoded;
        std::string name;
        int objectId;
    };
    std::unordered_multimap<std::size_t, Written> m_written;
    std::string m_entries;
};

}  // namespace tarn::render
