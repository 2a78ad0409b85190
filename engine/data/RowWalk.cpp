// The rows a data band prints, planned or walked as they come.
#include "engine/data/RowWalk.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace tarn::engine {

// Two numbers compare as doubles; if either side is not a number, both compare by their text
// forms.
int compareValues(const script::Value& a, const script::Value& b) {
    if (a.isNumber() && b.isNumber()) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const auto x = a.toText();
    const auto y = b.toText();
    return x < y ? -1 : (y < x ? 1 : 0);
}

RowWalk::RowWalk(DataSet& set, RowSelection selection)
    : m_set(set), m_selection(std::move(selection)) {
    // Sorting seeks each planned row, so a set that cannot seek is refused here, at construction.
    if (!m_selection.sort.empty() && !m_set.canSeek()) {
        throw std::logic_error("sorting needs a data set that reaches its rows directly");
    }
    // Group marks are stored as uint8_t, so the number of levels is capped at 255.
    m_selection.groupLevels =
        std::min<std::size_t>(m_selection.groupLevels, std::numeric_limits<std::uint8_t>::max());
}

bool RowWalk::start() {
    m_groupStart = 0;
    // Without sort or groups, nothing is planned and rows are filtered as the set is walked.
    if (m_selection.sort.empty() && m_selection.groupLevels == 0) {
        m_set.first();
        return skipToPassingRow();
    }
    // The plan is built once; a later start reuses it.
    if (!m_planned) {
        plan();
    }
    if (m_rows.empty()) {
        return false;
    }
    moveToPlanned(0);
    // m_next is the plan index after the current row, used by advance and the group queries.
    m_next = 1;
    return true;
}

bool RowWalk::advance() {
    if (!m_planned) {
        m_set.next();
        return skipToPassingRow();
    }
    if (m_next >= m_rows.size()) {
        return false;
    }
    moveToPlanned(m_next);
    // The current row's group mark becomes what groupStart reports.
    m_groupStart = m_groupStarts.empty() ? 0 : m_groupStarts[m_next];
    ++m_next;
    return true;
}

std::size_t RowWalk::groupEndAfterCurrent() const {
    if (m_groupStarts.empty() || m_next >= m_rows.size()) {
        return 0;
    }
    // The next row's mark is the outermost level that starts there, and so the outermost level
    // that ends after the current row.
    return m_groupStarts[m_next];
}

std::size_t RowWalk::rowsLeftInGroup(std::size_t level) const {
    std::size_t count = 1;
    if (!m_groupStarts.empty()) {
        // Counts the following rows whose mark is deeper than the level: with marks 0,2,1 and
        // level 1, row 0 counts itself and row 1 and stops at row 2, giving 2.
        for (auto i = m_next; i < m_rows.size() && m_groupStarts[i] > level; ++i) {
            ++count;
        }
    }
    return count;
}

bool RowWalk::skipToPassingRow() {
    while (!m_set.eof()) {
        if (!m_selection.filter || m_selection.filter()) {
            return true;
        }
        m_set.next();
    }
    return false;
}

void RowWalk::moveToPlanned(std::size_t i) {
    const std::size_t row = m_rows[i];
    if (m_set.canSeek()) {
        m_set.seek(row);
        return;
    }
    // Unsorted plans keep the set's order: walk forward to the row.
    if (i == 0) {
        m_set.first();
    }
    while (!m_set.eof() && m_set.rowIndex() < row) {
        m_set.next();
    }
}

void RowWalk::plan() {
    m_planned = true;
    const auto levels = m_selection.groupLevels;
    const bool sorting = !m_selection.sort.empty();
    std::vector<script::Value> keys;  // the sort fields of each kept row, row after row
    std::vector<script::Value> previous(levels);
    auto markGroups = [&](std::size_t planned) {
        // The first planned row starts every group (level 0); later rows start at the first level
        // whose condition changed, or at levels when none did.
        std::size_t start = planned == 0 ? 0 : levels;
        for (std::size_t level = 0; level < levels; ++level) {
            auto value = m_selection.condition(level);
            // Every level's previous value is updated, even below the level that starts the group.
            if (start == levels && compareValues(value, previous[level]) != 0) {
                start = level;
            }
            previous[level] = std::move(value);
        }
        m_groupStarts.push_back(static_cast<std::uint8_t>(start));
    };
    for (m_set.first(); !m_set.eof(); m_set.next()) {
        if (m_selection.filter && !m_selection.filter()) {
            continue;
        }
        // Row indexes must fit in 32 bits, since the plan stores them as uint32_t.
        m_rows.push_back(static_cast<std::uint32_t>(m_set.rowIndex()));
        for (const auto& key : m_selection.sort) {
            keys.push_back(m_set.value(key.field));
        }
        // Conditions are read from the set's current row, so when sorting, groups are marked only
        // after the sort, as each sorted row is sought.
        if (!sorting && levels > 0) {
            markGroups(m_rows.size() - 1);
        }
    }
    if (!sorting) {
        return;
    }
    const auto width = m_selection.sort.size();
    std::vector<std::uint32_t> order(m_rows.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Keys that are all numbers compare as plain doubles: most of a large sort's time otherwise.
    std::vector<bool> numeric(width, true);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Keys are stored flat, with row r's key k at r * width + k, so i % width is the sort
        // field: with width 2, index 5 is field 1 of row 2.
        numeric[i % width] = numeric[i % width] && keys[i].isNumber();
    }
    std::vector<double> numbers(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        numbers[i] = numeric[i % width] ? keys[i].toDouble() : 0.0;
    }
    // The stable sort keeps the set's order among rows with equal keys, and descending flips only
    // that field's comparison.
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        for (std::size_t k = 0; k < width; ++k) {
            const auto x = a * width + k;
            const auto y = b * width + k;
            int c = numeric[k] ? (numbers[x] < numbers[y] ? -1 : (numbers[y] < numbers[x] ? 1 : 0))
                               : compareValues(keys[x], keys[y]);
            if (c != 0) {
                return m_selection.sort[k].descending ? c > 0 : c < 0;
            }
        }
        return false;
    });
    // The key copies are released before the marking pass.
    keys = {};
    numbers = {};
    std::vector<std::uint32_t> sorted(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        sorted[i] = m_rows[order[i]];
    }
    m_rows = std::move(sorted);
    if (levels > 0) {
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            m_set.seek(m_rows[i]);
            markGroups(i);
        }
    }
}

}  // namespace tarn::engine
