// The data sets one run of a report can read: the user data sets on its data pages and the
// elements of host-registered kinds (the ledger), by the name memos and bands use (UserName, or
// Name). Opens them for the bands and answers `Set."Field"` from the row each band stands on.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/DataSet.h"
#include "engine/report/DataSetKind.h"
#include "engine/report/ReportDocument.h"
#include "engine/report/UserDataSet.h"

namespace tarn::engine {

struct DataFieldReference {
    std::u16string dataSet;
    std::u16string field;
};

// `Sales."Amount"` (blanks around allowed); nullopt for any other text.
std::optional<DataFieldReference> parseDataFieldReference(std::u16string_view text);

class ReportDataSets {
public:
    ReportDataSets(ReportDocument& document, std::vector<DataSetKind> kinds,
                   UserDataSetEvents& events);

    // The set's element on a data page, or null.
    ReportObject* elementOf(std::u16string_view name) const;
    // Field names of a set, or nullopt when the report has no set of that name.
    std::optional<std::vector<std::u16string>> fieldNamesOf(std::u16string_view name) const;
    // Opens the set afresh from its element as it stands now; std::runtime_error when the report
    // has no such set or the set cannot be opened.
    DataSet& open(std::u16string_view name);
    // From now on `name."Field"` reads the current row of rows (a sorted copy, or the set).
    void show(std::u16string_view name, DataSet& rows);
    // The field of the shown row; null when the set stands on no row; std::runtime_error for a
    // set or field the report does not have.
    script::Value field(const DataFieldReference& reference) const;

private:
    struct Entry {
        std::u16string name;
        ReportObject* element = nullptr;
        const DataSetKind* kind = nullptr;  // null: a user data set
        std::unique_ptr<DataSet> opened;
        DataSet* shown = nullptr;
    };
    Entry* find(std::u16string_view name);
    const Entry* find(std::u16string_view name) const;

    std::vector<DataSetKind> m_kinds;
    UserDataSetEvents& m_events;
    std::vector<Entry> m_entries;
};

}  // namespace tarn::engine
