// A data set held in memory.
#include "engine/data/TableDataSet.h"

namespace tarn::engine {

TableDataSet::TableDataSet(std::vector<std::u16string> fieldNames)
    : m_fieldNames(std::move(fieldNames)) {}

TableDataSet TableDataSet::copyOf(DataSet& source) {
    TableDataSet copy(source.fieldNames());
    const auto fields = copy.m_fieldNames.size();
    // Reads the source from its first row to its end, so the source is left at eof.
    for (source.first(); !source.eof(); source.next()) {
        std::vector<script::Value> row;
        row.reserve(fields);
        for (std::size_t field = 0; field < fields; ++field) {
            row.push_back(source.value(field));
        }
        copy.m_rows.push_back(std::move(row));
    }
    return copy;
}

void TableDataSet::addRow(std::vector<script::Value> row) {
    // A row is padded with empty values or cut to the number of fields.
    row.resize(m_fieldNames.size());
    m_rows.push_back(std::move(row));
}

script::Value TableDataSet::value(std::size_t field) const {
    // An unknown row or field gives null rather than failing.
    if (m_row >= m_rows.size() || field >= m_fieldNames.size()) {
        return script::Value::null();
    }
    return m_rows[m_row][field];
}

}  // namespace tarn::engine
