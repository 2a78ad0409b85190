// Reads an .xlsx file back: minizip for the archive, pugixml for the sheet, the shared strings
// and the styles.
#include "XlsxSheetReader.h"

#include <unzip.h>

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>
#include <vector>

namespace tarn::report_export {
namespace {

// This deleter lets a unique_ptr over minizip's untyped handle close the archive on every return
// and every throw in readZipEntryIfAny.
struct CloseZip {
    void operator()(void* zip) const noexcept { unzClose(zip); }
};

// Reads the whole entry, throwing when the archive lacks it, then parses it. A parse failure
// becomes a runtime_error naming the entry.
pugi::xml_document parsed(const std::filesystem::path& path, const std::string& name) {
    const std::string text = readZipEntry(path, name);
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) {
        throw std::runtime_error(name + " is no XML");
    }
    return document;
}

// The text of a string item: plain <t>, or the runs of rich text.
std::string itemText(const pugi::xml_node& item) {
    std::string text;
    // .//t selects every t below the item in document order, so rich-text runs join up: runs
    // holding ab and c give abc.
    for (const auto& t : item.select_nodes(".//t")) {
        text += t.node().text().get();
    }
    return text;
}

// A workbook without text has no table of shared strings.
std::vector<std::string> sharedStrings(const std::filesystem::path& path) {
    std::vector<std::string> strings;
    // First checks that the entry exists. parsed then reads it a second time.
    if (!readZipEntryIfAny(path, "xl/sharedStrings.xml")) {
        return strings;
    }
    const auto document = parsed(path, "xl/sharedStrings.xml");
    // The order of the si elements gives the index that cells of type s carry in v.
    for (const auto& item : document.child("sst").children("si")) {
        strings.push_back(itemText(item));
    }
    return strings;
}

struct Style {
    std::string numberFormat;
    bool bold = false;
};

// cellXfs by index: the number format's code (built-in 0 is general) and the font's <b>.
std::vector<Style> styles(const std::filesystem::path& path) {
    const auto document = parsed(path, "xl/styles.xml");
    const auto sheet = document.child("styleSheet");
    std::map<int, std::string> codes;
    // Custom format codes are keyed by their numFmtId.
    for (const auto& format : sheet.child("numFmts").children("numFmt")) {
        codes[format.attribute("numFmtId").as_int()] = format.attribute("formatCode").value();
    }
    std::vector<bool> boldFonts;
    for (const auto& font : sheet.child("fonts").children("font")) {
        // One flag per font, so fontId indexes this vector directly.
        boldFonts.push_back(static_cast<bool>(font.child("b")));
    }
    std::vector<Style> out;
    for (const auto& xf : sheet.child("cellXfs").children("xf")) {
        const int id = xf.attribute("numFmtId").as_int();
        const auto font = static_cast<std::size_t>(xf.attribute("fontId").as_int());
        // Id 0 gives an empty string and a custom id gives its code. Any other built-in id is
        // reported as its number, so 14 becomes "14".
        out.push_back({id == 0           ? std::string()
                       : codes.count(id) ? codes[id]
                                         : std::to_string(id),
                       font < boldFonts.size() && boldFonts[font]});
    }
    return out;
}

}  // namespace

std::optional<std::string> readZipEntryIfAny(const std::filesystem::path& path,
                                             const std::string& name) {
    // The archive is opened anew for each entry. A file that does not open throws, unlike a
    // missing entry.
    const std::unique_ptr<void, CloseZip> zip(unzOpen64(path.string().c_str()));
    if (!zip) {
        throw std::runtime_error(path.string() + " is no zip archive");
    }
    // The last argument 1 asks minizip for a case-sensitive match, so the name must match exactly.
    if (unzLocateFile(zip.get(), name.c_str(), 1) != UNZ_OK) {
        return std::nullopt;
    }
    if (unzOpenCurrentFile(zip.get()) != UNZ_OK) {
        throw std::runtime_error(name + " in " + path.string() + " does not open");
    }
    std::string bytes;
    std::vector<char> buffer(65536);
    int read = 0;
    // Reads in 64 KiB chunks until minizip returns 0 at the end, or a negative value on error.
    while ((read = unzReadCurrentFile(zip.get(), buffer.data(),
                                      static_cast<unsigned>(buffer.size()))) > 0) {
        bytes.append(buffer.data(), static_cast<std::size_t>(read));
    }
    // Both a clean end and a clean close are required. The close is where minizip reports a CRC
    // mismatch.
    const bool whole = read == 0 && unzCloseCurrentFile(zip.get()) == UNZ_OK;  // CRC checked
    if (!whole) {
        throw std::runtime_error(name + " in " + path.string() + " is damaged");
    }
    return bytes;
}

std::string readZipEntry(const std::filesystem::path& path, const std::string& name) {
    auto bytes = readZipEntryIfAny(path, name);
    if (!bytes) {
        throw std::runtime_error(path.string() + " lacks " + name);
    }
    // Moves the bytes out of the optional instead of copying them.
    return *std::move(bytes);
}

XlsxSheetRead readXlsxSheet(const std::filesystem::path& path) {
    // Shared strings and styles are read first because cells refer to both by index.
    const auto strings = sharedStrings(path);
    const auto cellStyles = styles(path);
    const auto document = parsed(path, "xl/worksheets/sheet1.xml");
    const auto worksheet = document.child("worksheet");
    XlsxSheetRead sheet;
    // A missing sheetViews, sheetView or attribute reads as false.
    sheet.rightToLeft =
        worksheet.child("sheetViews").child("sheetView").attribute("rightToLeft").as_bool();
    for (const auto& column : worksheet.child("cols").children("col")) {
        // A col element covers min to max inclusive: min 2, max 3, width 14 sets columns 2 and 3
        // to 14.
        for (int i = column.attribute("min").as_int(); i <= column.attribute("max").as_int(); ++i) {
            sheet.columnWidths[i] = column.attribute("width").as_double();
        }
    }
    for (const auto& row : worksheet.child("sheetData").children("row")) {
        for (const auto& c : row.children("c")) {
            XlsxCellRead cell;
            // A cell without t is a number, as the sheet format defines.
            cell.type = c.attribute("t") ? c.attribute("t").value() : "n";
            if (cell.type == "s") {
                // at() rejects an index past the shared-string table instead of reading past it.
                cell.value = strings.at(c.child("v").text().as_uint());
            } else if (cell.type == "inlineStr") {
                cell.value = itemText(c.child("is"));
            } else {
                cell.value = c.child("v").text().get();
            }
            // A cell without s gets index 0, the first cellXfs entry. An index past the list
            // leaves the format empty and bold false.
            const auto style = static_cast<std::size_t>(c.attribute("s").as_int());
            if (style < cellStyles.size()) {
                cell.numberFormat = cellStyles[style].numberFormat;
                cell.bold = cellStyles[style].bold;
            }
            // Cells are keyed by their r reference, so a repeated reference keeps the last cell.
            sheet.cells[c.attribute("r").value()] = cell;
        }
    }
    return sheet;
}

}  // namespace tarn::report_export
