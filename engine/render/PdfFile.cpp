// Writes PDF objects in order, keeping each one's offset for the cross-reference table.
#include "engine/render/PdfFile.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "engine/report/ReportError.h"
#include "platform/TextCodec.h"

namespace tarn::render {
namespace {

// Flate at zlib's level 6 cost a fifth of a long report's export; level 1 writes files a few
// per cent larger in a fraction of the time.
constexpr int kCompressionLevel = 1;

// A zlib stream, as /FlateDecode reads it. qCompress puts the length in 4 bytes before it.
std::string deflate(std::string_view data) {
    const QByteArray packed = qCompress(reinterpret_cast<const uchar*>(data.data()),
                                        static_cast<qsizetype>(data.size()), kCompressionLevel);
    return {packed.constData() + 4, static_cast<std::size_t>(packed.size() - 4)};
}

}  // namespace

PdfFile::PdfFile(const std::filesystem::path& path)
    : m_path(path), m_out(path, std::ios::binary | std::ios::trunc) {
    if (!m_out) {
        throw engine::ReportError("cannot write the PDF file", platform::pathToUtf8(path), 1, 1);
    }
    // The comment's high bytes mark the file as binary for programs that guess.
    write("%PDF-1.5\n%\xE2\xE3\xCF\xD3\n");
}

PdfFile::~PdfFile() {
    if (!m_finished) {
        m_out.close();
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
}

int PdfFile::reserveObject() {
    m_offsets.push_back(0);
    return static_cast<int>(m_offsets.size());
}

void PdfFile::write(std::string_view bytes) {
    m_out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    m_written += bytes.size();
}

void PdfFile::fail() const {
    throw engine::ReportError("cannot write the PDF file", platform::pathToUtf8(m_path), 1, 1);
}

void PdfFile::writeObject(int id, std::string_view body) {
    m_offsets.at(static_cast<std::size_t>(id - 1)) = m_written;
    write(std::to_string(id));
    write(" 0 obj\n");
    write(body);
    write("\nendobj\n");
}

void PdfFile::writeStream(int id, std::string_view dictionary, std::string_view data,
                          bool compress) {
    std::string packed;
    if (compress) {
        packed = deflate(data);
        data = packed;
    }
    std::string head = "<< ";
    head += dictionary;
    head += compress ? " /Filter /FlateDecode /Length " : " /Length ";
    head += std::to_string(data.size());
    head += " >>\nstream\n";
    m_offsets.at(static_cast<std::size_t>(id - 1)) = m_written;
    write(std::to_string(id));
    write(" 0 obj\n");
    write(head);
    write(data);
    write("\nendstream\nendobj\n");
    if (!m_out) {
        fail();
    }
}

void PdfFile::finish(int catalogId, int infoId) {
    const std::uint64_t xref = m_written;
    std::string table = "xref\n0 " + std::to_string(m_offsets.size() + 1) + "\n";
    table += "0000000000 65535 f \n";
    for (std::uint64_t offset : m_offsets) {
        if (offset == 0) {
            fail();  // an object was reserved and never written: the file would not open
        }
        const std::string digits = std::to_string(offset);
        table.append(10 - std::min<std::size_t>(10, digits.size()), '0');
        table += digits;
        table += " 00000 n \n";
    }
    table += "trailer\n<< /Size " + std::to_string(m_offsets.size() + 1) + " /Root " +
             std::to_string(catalogId) + " 0 R /Info " + std::to_string(infoId) +
             " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    write(table);
    m_out.close();
    if (!m_out) {
        fail();
    }
    m_finished = true;
}

void appendNumber(std::string& out, double value, int decimals) {
    static constexpr std::array<std::int64_t, 6> kScales{1, 10, 100, 1000, 10000, 100000};
    decimals = std::clamp(decimals, 0, static_cast<int>(kScales.size()) - 1);
    const std::int64_t scale = kScales[static_cast<std::size_t>(decimals)];
    // Integer digits are much faster than formatting a double, and exact for what a page holds.
    if (!(std::abs(value) < 1e12)) {
        out += '0';
        return;
    }
    std::int64_t scaled = std::llround(value * static_cast<double>(scale));
    if (scaled == 0) {
        out += '0';
        return;
    }
    if (scaled < 0) {
        out += '-';
        scaled = -scaled;
    }
    out += std::to_string(scaled / scale);
    std::int64_t fraction = scaled % scale;
    if (fraction == 0) {
        return;
    }
    int digits = decimals;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    const std::string fractionText = std::to_string(fraction);
    out += '.';
    out.append(static_cast<std::size_t>(digits) - fractionText.size(), '0');
    out += fractionText;
}

void appendHex4(std::string& out, std::uint32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += kDigits[value >> 12 & 0xF];
    out += kDigits[value >> 8 & 0xF];
    out += kDigits[value >> 4 & 0xF];
    out += kDigits[value & 0xF];
}

std::string utf16HexString(std::u16string_view text) {
    std::string out = "<FEFF";
    out.reserve(5 + text.size() * 4 + 1);
    for (char16_t unit : text) {
        appendHex4(out, unit);
    }
    out += '>';
    return out;
}

}  // namespace tarn::render
