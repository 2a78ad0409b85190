// The ledger as a data set: one row for each record of raz.dat and rbz.dat that Load_Data counts
// within its date range, read by the same rules, and the kind reports name it by
// (TLedgerDataSet on the data page).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/DataSet.h"
#include "engine/report/DataSetKind.h"
#include "engine/report/ReportObject.h"
#include "report/PackedJalaliDate.h"

namespace tarn::report {

// Which records a ledger data set holds: Load_Data's folder, account filters and date range,
// and which of the two files give rows.
struct LedgerSelection {
    std::u16string folder;  // as Load_Data's path: "\raz.dat" is appended to it
    std::int32_t shs = 0;   // 0 = no filter
    std::int32_t kal = 0;
    PackedJalaliDate from = 0;  // 0 = open
    PackedJalaliDate to = 0;
    bool razRows = true;
    bool rbzRows = true;
};

class LedgerDataSet final : public engine::DataSet {
public:
    // One record, packed: a million rows take one allocation of 24 MB, and the values a band
    // reads are made from it on demand.
    struct Row {
        double amount;
        std::uint32_t kalCode;
        std::uint32_t shsCode;
        std::uint32_t recordNumber;  // 1-based; 2^32 records would be a 300 GiB file
        PackedJalaliDate date;
        std::uint8_t kind;
        std::uint8_t fromRbz;
    };

    // Reads the records at once; the files are closed when it returns. Missing files give no
    // rows in the way Load_Data gives zero totals.
    explicit LedgerDataSet(const LedgerSelection& selection);

    const std::vector<std::u16string>& fieldNames() const override;
    void first() override { m_current = 0; }
    void next() override;
    bool eof() const override { return m_current >= m_rows.size(); }
    std::size_t rowIndex() const override { return m_current; }
    // Null at the end of the rows.
    script::Value value(std::size_t field) const override;

    bool canSeek() const override { return true; }
    void seek(std::size_t row) override;
    std::optional<std::size_t> rowCount() const override { return m_rows.size(); }

    // The memory the rows hold, reserved space included.
    std::size_t rowBytes() const { return m_rows.capacity() * sizeof(Row); }

private:
    std::vector<Row> m_rows;
    std::size_t m_current = 0;
};

// The selection an element's properties give (Folder, DateFrom, DateTo, ShsCode, KalCode,
// Files); std::runtime_error naming the property when one does not read.
LedgerSelection ledgerSelectionOf(const engine::ReportObject& element);

// The ledger's kind of data set, as the report module registers it.
engine::DataSetKind ledgerDataSetKind();

}  // namespace tarn::report
