// The bytes of a PDF file: numbered objects, streams, the cross-reference table and the trailer.
// Knows nothing of pages or fonts; PdfExport composes those from it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::render {

class PdfFile {
public:
    // ReportError naming the file when it cannot be created.
    explicit PdfFile(const std::filesystem::path& path);
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;
    // Removes the file unless finish() succeeded: a half-written PDF is not left behind.
    ~PdfFile();

    // A number for an object written later; objects refer to each other before they exist.
    int reserveObject();
    // The number reserveObject() gave last.
    int lastObject() const { return static_cast<int>(m_offsets.size()); }
    // `body` is the object's value, e.g. "<< /Type /Catalog /Pages 2 0 R >>".
    void writeObject(int id, std::string_view body);
    // A stream object: `dictionary` holds its entries without /Length or /Filter; `data` is
    // compressed with Flate when `compress` is set.
    void writeStream(int id, std::string_view dictionary, std::string_view data, bool compress);
    // The cross-reference table and trailer; ReportError when the file could not be written.
    void finish(int catalogId, int infoId);

private:
    void write(std::string_view bytes);
    [[noreturn]] void fail() const;

    std::filesystem::path m_path;
    std::ofstream m_out;
    std::uint64_t m_written = 0;
    std::vector<std::uint64_t> m_offsets;  // by object number - 1; 0 while not yet written
    bool m_finished = false;
};

// Appends `value` to `out` with at most `decimals` digits after the point and no trailing zeros,
// as PDF content streams write numbers.
void appendNumber(std::string& out, double value, int decimals = 2);

// Four hexadecimal digits of the value's low 16 bits, as glyph numbers and UTF-16 units go in
// PDF strings.
void appendHex4(std::string& out, std::uint32_t value);

// `text` as a PDF hexadecimal string of UTF-16BE with its byte-order mark: <FEFF...>.
std::string utf16HexString(std::u16string_view text);

}  // namespace tarn::render
