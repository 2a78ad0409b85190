// Preparation's placing of a data band's rows side by side (the band's Columns) and of the pages
// that subreports name, in their boxes inside the band that holds them.
#include <algorithm>
#include <utility>

#include "engine/report/ReportPreparer.h"
#include "engine/report/SubreportPages.h"

namespace tarn::engine {

// A row goes beside the row before it while the line has a free column and nothing else was
// placed since (a group footer, a detail band, a child band start a new line under it).
bool ReportPreparer::placeRow(ReportObject& band, const std::function<void()>& beforeDraw) {
    const auto columns = BandColumns::of(band, frameWidth());
    if (!columns) {
        return placeBand(band, beforeDraw);
    }
    const int page = m_position.page;
    const int pageColumn = m_columns.current();
    const bool continues = m_rowLine && m_rowLine->band == &band &&
                           m_rowLine->column + 1 < columns->count && m_rowLine->page == page &&
                           m_rowLine->pageColumn == pageColumn && m_cursor == m_rowLine->bottom;
    auto line = continues ? *m_rowLine : RowLine{&band, -1, m_cursor, m_cursor, page, pageColumn};
    ++line.column;
    m_cursor = line.top;
    const auto kept = m_frame;
    m_frame.rowShift += columns->leftOf(line.column);
    m_frame.rowWidth = columns->width;
    const bool shown = placeBand(band, beforeDraw);
    m_frame = kept;
    if (!shown) {
        m_cursor = line.bottom;
        return false;
    }
    if (m_position.page != line.page || m_columns.current() != line.pageColumn) {
        // The row went on to the next column or page: its line goes on there.
        line = RowLine{&band,    line.column,     m_lastBandTop,
                       m_cursor, m_position.page, m_columns.current()};
    }
    line.bottom = std::max(line.bottom, m_cursor);
    m_cursor = line.bottom;
    m_rowLine = line;
    return true;
}

// Each subreport starts at its place in the band while the band's page and column last; the
// band then ends under the lowest of them, keeping what the band holds under its subreport.
void ReportPreparer::placeSubreports(ReportObject& band, double bandTop) {
    const auto subreports = subreportsOf(m_document, band);
    if (subreports.empty()) {
        return;
    }
    const auto place = [this] { return std::pair{m_position.page, m_columns.current()}; };
    const auto bandPlace = place();
    auto endPlace = bandPlace;
    double end = m_cursor;
    const auto position = m_position;
    for (const auto& [subreport, page] : subreports) {
        // A page that names itself, within itself or as the report's own page, prints once.
        if (!m_subreportTrees.contains(page) ||
            std::find(m_openSubreports.begin(), m_openSubreports.end(), page) !=
                m_openSubreports.end()) {
            continue;
        }
        if (place() == bandPlace) {
            m_cursor = bandTop + subreport->top();
        }
        const auto kept = m_frame;
        m_frame.insetLeft += m_frame.rowShift + subreport->left();
        m_frame.insetWidth = subreport->width();
        m_frame.rowShift = 0;
        m_frame.rowWidth.reset();
        m_openSubreports.push_back(page);
        printSubreportPage(*page);
        m_openSubreports.pop_back();
        m_frame = kept;
        const double under = std::max(0.0, band.height() - subreport->top() - subreport->height());
        if (place() != endPlace) {
            endPlace = place();
            end = m_cursor + under;
        } else {
            end = std::max(end, m_cursor + under);
        }
    }
    m_cursor = end;
    m_position.line = position.line;
    m_host.setPosition(m_position);
}

// The bands of subreports' pages total as the report page's own do.
void ReportPreparer::registerSubreportPages() {
    for (const auto& [subreportPage, tree] : m_subreportTrees) {
        for (const auto& master : tree.masters) {
            mapNodes(*master);
        }
    }
    for (auto* subreportPage : m_subreportPages) {
        if (m_subreportTotals.insert(subreportPage).second) {
            registerTotals(*subreportPage);
        }
    }
}

// A subreport's page prints its title, its data bands and its summary; its page bands belong to
// the pages of the report that holds it.
void ReportPreparer::printSubreportPage(ReportObject& page) {
    const auto& tree = m_subreportTrees.at(&page);
    if (tree.title) {
        placeBand(*tree.title);
    }
    for (const auto& master : tree.masters) {
        printDataBand(*master);
    }
    if (tree.summary) {
        placeBand(*tree.summary);
    }
}

}  // namespace tarn::engine
