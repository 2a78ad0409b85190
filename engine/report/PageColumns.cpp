// Columns of a report page and of a data band's rows.
#include "engine/report/PageColumns.h"

#include <algorithm>

#include "engine/report/FileNumberFormat.h"
#include "engine/report/PreparedPage.h"

namespace tarn::engine {
namespace {

// A page keeps its column positions as a list of numbers, one a line (millimetres).
std::vector<double> storedPositions(const ReportObject& page) {
    // `ColumnPositions.Text` is preferred, and plain `ColumnPositions` is used when it is empty or
    // absent.
    auto text = page.attribute(u"ColumnPositions.Text");
    if (text.empty()) {
        text = page.attribute(u"ColumnPositions");
    }
    std::vector<double> positions;
    std::size_t start = 0;
    while (start < text.size()) {
        // The text is split on CR or LF alike. The empty piece between CR and LF does not parse
        // and is skipped, and so are other unreadable lines, which moves later positions up to
        // earlier columns.
        auto end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string::npos) {
            end = text.size();
        }
        if (auto value = parseNumberText(std::u16string_view(text).substr(start, end - start))) {
            // The stored positions are converted from millimetres to pixels.
            positions.push_back(*value * kPixelsPerMm);
        }
        start = end + 1;
    }
    return positions;
}

}  // namespace

// The default is one column at left 0 spanning the whole print width.
PageColumns::PageColumns(double printWidth) : m_lefts{0}, m_width(printWidth) {}

PageColumns PageColumns::of(const ReportObject& page, double printWidth) {
    const auto count = page.integer(u"Columns", 1);
    PageColumns columns(printWidth);
    // Counts below 2 or above 1000 fall back to the single column.
    if (count < 2 || count > 1000) {
        return columns;
    }
    // With a print width of 600 and 3 columns, the fallback width is 200. The lefts are then 0,
    // 200 and 400 when no positions are stored.
    const double fallback = printWidth / static_cast<double>(count);
    columns.m_width = page.number(u"ColumnWidth", 0) * kPixelsPerMm;
    if (columns.m_width <= 0) {
        columns.m_width = fallback;
    }
    const auto stored = storedPositions(page);
    columns.m_lefts.clear();
    for (long long i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Stored positions are used for as many columns as they cover, and the rest are spaced by
        // the width. Extra stored positions are ignored.
        columns.m_lefts.push_back(at < stored.size() ? stored[at]
                                                     : static_cast<double>(i) * columns.m_width);
    }
    return columns;
}

void PageColumns::toNext() {
    // Moving past the last column stays on the last column.
    m_current = std::min(m_current + 1, count() - 1);
}

std::optional<BandColumns> BandColumns::of(const ReportObject& band, double frameWidth) {
    const auto count = band.integer(u"Columns", 1);
    if (count < 2 || count > 1000) {
        return std::nullopt;
    }
    BandColumns columns;
    columns.count = static_cast<int>(count);
    // A negative gap counts as 0. Band values are used as stored, with no millimetre conversion.
    columns.gap = std::max(band.number(u"ColumnGap", 0), 0.0);
    columns.width = band.number(u"ColumnWidth", 0);
    // With a frame width of 500, 3 columns and a gap of 10, each column is (500 - 20) / 3 = 160
    // wide.
    if (columns.width <= 0) {
        // Without a width the columns share the band's width.
        columns.width = (frameWidth - columns.gap * static_cast<double>(count - 1)) /
                        static_cast<double>(count);
    }
    return columns;
}

}  // namespace tarn::engine
