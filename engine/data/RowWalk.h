// The rows a data band prints, in order: its set's rows that pass the band's filter, sorted
// stably by the band's sort fields, with the places where each group level starts. Sorted or
// grouped rows are planned in a first pass that keeps only row numbers and group marks (a few
// bytes a row); a band without sort and groups walks its set as it goes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/data/DataSet.h"

namespace tarn::engine {

struct SortKey {
    std::size_t field = 0;
    bool descending = false;
};

struct RowSelection {
    std::vector<SortKey> sort;
    // Whether the set's current row prints; null prints every row.
    std::function<bool()> filter;
    // Group levels, outer to inner, and the value of a level's condition on the current row.
    std::size_t groupLevels = 0;
    std::function<script::Value(std::size_t level)> condition;
};

// Numbers compare as numbers, anything else as text; the order sorting uses.
int compareValues(const script::Value& a, const script::Value& b);

class RowWalk {
public:
    // The set must reach its rows directly (canSeek) when the selection sorts.
    RowWalk(DataSet& set, RowSelection selection);

    // Goes to the first printed row; false when none prints.
    bool start();
    // Goes to the next printed row; false after the last.
    bool advance();
    // The outermost group level that starts at the current row: 0 on the first row, the number
    // of levels when no group starts.
    std::size_t groupStart() const { return m_groupStart; }
    // The outermost group level that ends after the current row: 0 after the last row.
    std::size_t groupEndAfterCurrent() const;
    // The rows from the current one to the end of its group of the level (1 at least).
    std::size_t rowsLeftInGroup(std::size_t level) const;

private:
    void plan();
    bool skipToPassingRow();
    void moveToPlanned(std::size_t i);

    DataSet& m_set;
    RowSelection m_selection;
    bool m_planned = false;
    std::vector<std::uint32_t> m_rows;        // planned rows' indexes in the set
    std::vector<std::uint8_t> m_groupStarts;  // per planned row
    std::size_t m_next = 0;                   // the planned row after the current one
    std::size_t m_groupStart = 0;
};

}  // namespace tarn::engine
