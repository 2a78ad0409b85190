// Writes printed band lines as CSV.
#include "engine/export/CsvExport.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/export/OutputFile.h"
#include "platform/TextCodec.h"

namespace tarn::report_export {
namespace {

// Fifteen significant digits, as spreadsheets keep numbers: a total summed in binary
// (4998949.999999999) is written as the 4998950 it shows.
std::string numberText(double value) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::general, 15);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

std::string quotedField(const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        return field;
    }
    std::string out = "\"";
    for (char c : field) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
    return out;
}

std::string fieldOf(const Cell& cell) {
    switch (cell.shown.kind) {
        case engine::ShownKind::Number:
            return numberText(cell.shown.value);
        case engine::ShownKind::DateTime:
            return isoDateText(cell.shown.value);
        case engine::ShownKind::Text:
            break;
    }
    // A memo's line breaks (CR LF as report files keep them) are LF inside a cell, as
    // spreadsheets write them.
    std::string text = platform::utf16ToUtf8(cell.text);
    for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
        text.erase(at, 1);
    }
    return quotedField(text);
}

}  // namespace

std::string isoDateText(double days) {
    // Days since 1899-12-30 to a civil date, by the proleptic Gregorian calendar.
    const long long totalSeconds = std::llround(days * 86400);
    const long long whole = (totalSeconds >= 0 ? totalSeconds : totalSeconds - 86399) / 86400;
    const long long seconds = totalSeconds - whole * 86400;
    const long long z = whole - 25569 + 719468;  // days from 0000-03-01
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long dayOfEra = z - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const long long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%04lld-%02lld-%02lld", year, month, day);
    std::string out = text.data();
    if (seconds > 0 && seconds < 86400) {
        std::snprintf(text.data(), text.size(), " %02lld:%02lld:%02lld", seconds / 3600,
                      seconds / 60 % 60, seconds % 60);
        out += text.data();
    }
    return out;
}

std::string csvText(const std::vector<Row>& rows) {
    std::string out = "\xEF\xBB\xBF";
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            out += i == 0 ? "" : ",";
            out += fieldOf(row[i]);
        }
        out += "\r\n";
    }
    return out;
}

void exportCsv(const std::vector<engine::PreparedPage>& pages, const std::filesystem::path& path) {
    writeWholeFile(path, csvText(bandLines(pages)));
}

}  // namespace tarn::report_export
