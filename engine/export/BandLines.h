// The printed lines of prepared pages as rows of cells, the way spreadsheets take a report:
// the memos one band line holds, left to right, each with its text and the number or date it
// shows.
#pragma once

#include <string>
#include <vector>

#include "engine/report/PreparedPage.h"

namespace tarn::report_export {

struct Cell {
    std::u16string text;
    engine::ShownValue shown;
    bool bold = false;
    bool rightToLeft = false;  // the memo's RTLReading
};

using Row = std::vector<Cell>;

// Memos whose tops lie within a pixel or two of each other print on one line; lines go down
// the page, pages one after the other. Memos without text are left out, and so are lines left
// empty.
std::vector<Row> bandLines(const std::vector<engine::PreparedPage>& pages);

// The cell's text in UTF-8 with a memo's line breaks (CR LF as report files keep them) as the LF
// spreadsheets keep inside a cell.
std::string cellText(const Cell& cell);

}  // namespace tarn::report_export
