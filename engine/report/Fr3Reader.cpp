// Reads report files into a new document.
#include "engine/report/Fr3Reader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <pugixml.hpp>

#include "engine/report/FileNumberFormat.h"
#include "engine/report/ReportError.h"
#include "platform/TextCodec.h"

namespace tarn::engine {
namespace {

// Deeper nesting than any designer produces; guards the recursive walk against hostile files.
constexpr int kMaxDepth = 200;

// Properties that hold a number and may carry the saving machine's decimal comma.
constexpr std::array<std::u16string_view, 19> kNumericProperties{
    u"Left",        u"Top",          u"Width",       u"Height",    u"PaperWidth",
    u"PaperHeight", u"LeftMargin",   u"RightMargin", u"TopMargin", u"BottomMargin",
    u"Zoom",        u"ColumnWidth",  u"ColumnGap",   u"GapX",      u"GapY",
    u"LineSpacing", u"ParagraphGap", u"CharSpacing", u"Rotation"};

// Only the part after the last dot is matched, so "Font.Height" and "Highlight.Font.Height" both
// count as "Height"; a name without a dot is matched whole, and the match is case-sensitive.
bool isNumericProperty(std::u16string_view name) {
    auto dot = name.rfind(u'.');
    auto last = dot == std::u16string_view::npos ? name : name.substr(dot + 1);
    for (auto known : kNumericProperties) {
        if (known == last) {
            return true;
        }
    }
    return false;
}

// Turns "3,77953" into "3.77953" for numeric properties only: a comma in a memo text stays.
std::u16string normalisedValue(std::u16string_view name, std::u16string value) {
    // The comma check comes first because it is cheap. A value is changed only when the name is
    // numeric and the whole text parses as a number, so a numeric property holding something the
    // parser refuses, such as "1,2,3", keeps its commas.
    if (value.find(u',') != std::u16string::npos && isNumericProperty(name) &&
        parseNumberText(value)) {
        for (auto& c : value) {
            if (c == u',') {
                c = u'.';
            }
        }
    }
    return value;
}

// XML 1.0 cannot hold other control characters even as references; dropping them here keeps a
// loaded report equal to what saving and loading it again gives.
std::u16string withoutControls(std::u16string text) {
    // This works on UTF-16 code units, so only units below 0x20 other than tab, CR and LF go;
    // surrogates and every other character are kept.
    std::erase_if(text,
                  [](char16_t c) { return c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n'; });
    return text;
}

// Line and column (1-based, columns in characters) of byte offsets met in increasing order.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : m_text(text) {}
    // Offsets are clamped to the text, so a negative offset gives 1:1 and one past the end gives
    // the end. Columns advance only on bytes that are not UTF-8 continuation bytes (10xxxxxx), so
    // "é" (C3 A9) moves one column.
    std::pair<int, int> at(std::ptrdiff_t offset) {
        auto target = static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0));
        target = std::min(target, m_text.size());
        if (target < m_pos) {
            // A smaller offset than the last one rescans from the start, which is correct but
            // costs time linear in the text again.
            m_pos = 0, m_line = 1, m_column = 1;
        }
        for (; m_pos < target; ++m_pos) {
            auto c = static_cast<unsigned char>(m_text[m_pos]);
            if (c == '\n') {
                ++m_line, m_column = 1;
            } else if ((c & 0xC0) != 0x80) {
                ++m_column;
            }
        }
        return {m_line, m_column};
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_line = 1;
    int m_column = 1;
};

// `fileName` is a reference and must outlive the walker. `build` visits an element before its
// children and siblings in order, so the offsets it passes to `lines` increase and the counter
// never rescans.
struct Walker {
    const std::string& fileName;
    LineCounter lines;

    std::unique_ptr<ReportObject> build(const pugi::xml_node& node, int depth) {
        // The limit is checked before anything is allocated. The root is depth 0, so depths 0 to
        // 200 load and the first element at 201 throws.
        auto line = lines.at(node.offset_debug());
        if (depth > kMaxDepth) {
            throw ReportError("elements nested too deeply", fileName, line.first, line.second);
        }
        auto object = std::make_unique<ReportObject>(platform::utf8ToUtf16(node.name()));
        object->setSourceLine(line.first);
        for (const auto& a : node.attributes()) {
            auto name = platform::utf8ToUtf16(a.name());
            // Control characters are removed before the comma is normalised. The normaliser
            // therefore judges and rewrites the same text that is stored.
            auto value = normalisedValue(name, withoutControls(platform::utf8ToUtf16(a.value())));
            object->setAttribute(name, std::move(value));
        }
        std::u16string content;
        // Text and CDATA pieces are joined across child elements, so "a<b/>c" gives the content
        // "ac". Comments and processing instructions are skipped.
        for (const auto& c : node.children()) {
            if (c.type() == pugi::node_element) {
                object->addChild(build(c, depth + 1));
            } else if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
                content += platform::utf8ToUtf16(c.value());
            }
        }
        content = withoutControls(std::move(content));
        if (content.find_first_not_of(u" \t\r\n") == std::u16string::npos) {
            content.clear();  // layout between child elements, not data
        }
        object->setContent(std::move(content));
        return object;
    }
};

std::string tooLargeText(std::uintmax_t maxBytes) {
    std::string limit = std::to_string(maxBytes) + " bytes";
    // The size is shown in MiB only when it is an exact multiple of one MiB. 32 << 20 prints "32
    // MiB", while 1000000 prints "1000000 bytes".
    if (maxBytes >= (1u << 20) && maxBytes % (1u << 20) == 0) {
        limit = std::to_string(maxBytes >> 20) + " MiB";
    }
    return "the report file is larger than the limit of " + limit;
}

}  // namespace

std::unique_ptr<ReportDocument> readFr3(std::string_view bytes, const std::string& fileName) {
    pugi::xml_document xml;
    auto result =
        xml.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    // The walker and its counter are made before the parse result is checked. The same counter
    // then gives the line and column of a parse error.
    Walker walker{fileName, LineCounter(bytes)};
    if (!result) {
        auto [line, column] = walker.lines.at(result.offset);
        throw ReportError(result.description(), fileName, line, column);
    }
    auto rootNode = xml.document_element();
    auto [line, column] = walker.lines.at(rootNode.offset_debug());
    // The name comparison is case-sensitive. Any other root element is refused before a document
    // is built.
    if (std::strcmp(rootNode.name(), "TfrxReport") != 0) {
        throw ReportError(std::string("not a report file: the root element is ") + rootNode.name(),
                          fileName, line, column);
    }
    return std::make_unique<ReportDocument>(walker.build(rootNode, 0));
}

std::unique_ptr<ReportDocument> readFr3File(const std::filesystem::path& path,
                                            std::uintmax_t maxBytes) {
    const std::string fileName = platform::pathToUtf8(path);
    std::error_code sizeError;
    // On error, `file_size` returns the largest `uintmax_t`, which would exceed any limit.
    // `!sizeError` skips the check then, leaving the open or read below to report the failure.
    if (std::filesystem::file_size(path, sizeError) > maxBytes && !sizeError) {
        throw ReportError(tooLargeText(maxBytes), fileName, 1, 1);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ReportError(std::string("cannot open the report file: ") + std::strerror(errno),
                          fileName, 1, 1);
    }
    // Read one byte past the limit at most: a file that grows meanwhile is caught as well.
    std::string bytes;
    char buffer[65536];
    // Each read asks for no more than the bytes left up to maxBytes + 1. With a limit of 100000,
    // the second read asks for 34465 after a first read of 65536. The loop ends once the limit is
    // passed or the stream fails; a short read at end of file sets failbit, which also ends the
    // loop.
    while (in && bytes.size() <= maxBytes) {
        in.read(buffer, static_cast<std::streamsize>(
                            std::min<std::uintmax_t>(sizeof buffer, maxBytes + 1 - bytes.size())));
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    // Only `bad()` means a read error. The failbit set by the last short read at end of file is
    // normal.
    if (in.bad()) {
        throw ReportError("cannot read the report file", fileName, 1, 1);
    }
    if (bytes.size() > maxBytes) {
        throw ReportError(tooLargeText(maxBytes), fileName, 1, 1);
    }
    return readFr3(bytes, fileName);
}

}  // namespace tarn::engine
