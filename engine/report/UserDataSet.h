// The data set a report file keeps on its data page for the script to fill (TfrxUserDataSet):
// its fields are listed in the file (Fields.Text), its rows are counted (RangeEnd reCount with
// RangeEndCount), end when the OnCheckEOF handler says so (reLast) or are the current row alone
// (reCurrent), and the OnGetValue handler gives each field's value. RangeBegin rbCurrent starts
// where the script left the set, without OnFirst.
#pragma once

#include "engine/data/DataSet.h"
#include "engine/report/ReportObject.h"

namespace tarn::engine {

// The script side of a user data set: its event handlers, by the procedure names the file holds.
class UserDataSetEvents {
public:
    virtual ~UserDataSetEvents() = default;
    virtual void raise(std::u16string_view procedure, ReportObject& element) = 0;
    // OnCheckEOF(Sender; var Eof: Boolean)
    virtual bool checkEof(std::u16string_view procedure, ReportObject& element) = 0;
    // OnGetValue(const VarName: String; var Value: Variant)
    virtual script::Value getValue(std::u16string_view procedure, ReportObject& element,
                                   std::u16string_view field) = 0;
};

class UserDataSet final : public DataSet {
public:
    // Throws std::runtime_error when the set has no end (reLast without OnCheckEOF).
    UserDataSet(ReportObject& element, UserDataSetEvents& events);

    const std::vector<std::u16string>& fieldNames() const override { return m_fieldNames; }
    void first() override;
    void next() override;
    bool eof() const override;
    std::size_t rowIndex() const override { return m_row; }
    script::Value value(std::size_t field) const override;
    std::optional<std::size_t> rowCount() const override;

private:
    ReportObject& m_element;
    UserDataSetEvents& m_events;
    std::vector<std::u16string> m_fieldNames;
    std::optional<std::size_t> m_count;  // reCount: RangeEndCount; reCurrent: 1
    bool m_fromCurrent = false;          // RangeBegin rbCurrent
    std::size_t m_row = 0;
};

// The field names of a Fields property: one a line.
std::vector<std::u16string> fieldListOf(std::u16string_view fields);
// The field list of a user data set's element: Fields.Text, as files store it, or Fields.
std::u16string fieldsTextOf(const ReportObject& element);

}  // namespace tarn::engine
