// A data set held in memory as rows of values: the copy preparation sorts when a set cannot
// reach its rows directly, and a plain set for tests.
#pragma once

#include <vector>

#include "engine/data/DataSet.h"

namespace tarn::engine {

class TableDataSet final : public DataSet {
public:
    explicit TableDataSet(std::vector<std::u16string> fieldNames);
    // Every row of the source, from its first; the source ends at its end.
    static TableDataSet copyOf(DataSet& source);

    void addRow(std::vector<script::Value> row);

    const std::vector<std::u16string>& fieldNames() const override { return m_fieldNames; }
    void first() override { m_row = 0; }
    void next() override {
        if (m_row < m_rows.size()) {
            ++m_row;
        }
    }
    bool eof() const override { return m_row >= m_rows.size(); }
    std::size_t rowIndex() const override { return m_row; }
    script::Value value(std::size_t field) const override;
    bool canSeek() const override { return true; }
    void seek(std::size_t row) override { m_row = row; }
    std::optional<std::size_t> rowCount() const override { return m_rows.size(); }

private:
    std::vector<std::u16string> m_fieldNames;
    std::vector<std::vector<script::Value>> m_rows;
    std::size_t m_row = 0;
};

}  // namespace tarn::engine
