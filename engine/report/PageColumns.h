// Columns in preparation: the columns a report page divides its body into (the page's Columns,
// ColumnWidth and ColumnPositions, in millimetres), and the places of a data band's rows set
// side by side (the band's Columns, ColumnWidth and ColumnGap, in pixels).
#pragma once

#include <optional>
#include <vector>

#include "engine/report/ReportObject.h"

namespace tarn::engine {

class PageColumns {
public:
    // One column as wide as the printable area.
    explicit PageColumns(double printWidth = 0);
    // The page's columns within its printable width; one column when it asks for fewer than two.
    static PageColumns of(const ReportObject& page, double printWidth);

    int count() const { return static_cast<int>(m_lefts.size()); }
    int current() const { return m_current; }
    bool onLast() const { return m_current + 1 >= count(); }
    void toFirst() { m_current = 0; }
    void toNext();
    // The current column's left edge from the printable area's left, and its width, in pixels.
    double left() const { return m_lefts[static_cast<std::size_t>(m_current)]; }
    double width() const { return m_width; }

private:
    std::vector<double> m_lefts;
    double m_width;
    int m_current = 0;
};

// The rows of a data band with Columns: each row `width` wide, `gap` between two, filling a line
// across before the next line starts under it.
struct BandColumns {
    int count = 1;
    double width = 0;
    double gap = 0;

    // Nothing for a band of one column.
    static std::optional<BandColumns> of(const ReportObject& band, double frameWidth);
    double leftOf(int column) const { return column * (width + gap); }
};

}  // namespace tarn::engine
