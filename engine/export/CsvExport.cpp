// Writes printed band lines as CSV.
#include "engine/export/CsvExport.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/export/OutputFile.h"
#include "engine/value/DateTimeValue.h"

namespace tarn::report_export {
namespace {

// Fifteen significant digits, as spreadsheets keep numbers: a total summed in binary
// (4998949.999999999) is written as the 4998950 it shows.
std::string numberText(double value) {
    // Thirty-two characters hold a double in general format at fifteen digits; if the conversion
    // still fails, the field falls back to "0".
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::general, 15);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

std::string quotedField(const std::string& field) {
    // Only a comma, a quote, a CR or an LF forces quoting; any other field is written as it is.
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        return field;
    }
    std::string out = "\"";
    for (char c : field) {
        out += c;
        // Each quote inside the field is doubled, so a"b is written as "a""b" once it is wrapped.
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
    return out;
}

std::string fieldOf(const Cell& cell) {
    // Numbers and dates skip quoting because their text holds none of the characters that need it;
    // only text cells go through cellText and quotedField.
    switch (cell.shown.kind) {
        case engine::ShownKind::Number:
            return numberText(cell.shown.value);
        case engine::ShownKind::DateTime:
            return isoDateText(cell.shown.value);
        case engine::ShownKind::Text:
            break;
    }
    return quotedField(cellText(cell));
}

}  // namespace

std::string isoDateText(double days) {
    const platform::LocalDateTime when = script::decodeDateTime(days);
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d", when.date.year, when.date.month,
                  when.date.day);
    std::string out = text.data();
    // A time of midnight, which is all zeros, gives the date alone.
    if (when.time != platform::CivilTime{}) {
        std::snprintf(text.data(), text.size(), " %02d:%02d:%02d", when.time.hour, when.time.minute,
                      when.time.second);
        out += text.data();
    }
    return out;
}

std::string csvText(const std::vector<Row>& rows) {
    // The text opens with the byte-order mark the header describes, before the first record.
    std::string out = "\xEF\xBB\xBF";
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            out += i == 0 ? "" : ",";
            out += fieldOf(row[i]);
        }
        // Every record ends in CR LF, the last one included.
        out += "\r\n";
    }
    return out;
}

void exportCsv(const std::vector<engine::PreparedPage>& pages, const std::filesystem::path& path) {
    writeWholeFile(path, csvText(bandLines(pages)));
}

}  // namespace tarn::report_export
