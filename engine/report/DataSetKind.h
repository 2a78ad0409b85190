// A kind of data set whose rows the host supplies (the ledger's records): the element class a
// report file stores it as on its data page, the fields and properties the designer offers, and
// how to open it. The engine knows the kind only through this description.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/DataSet.h"
#include "engine/report/ReportObject.h"

namespace tarn::engine {

struct DataSetProperty {
    std::u16string name;  // as stored on the element, e.g. "Folder"
    std::u16string defaultValue;
    std::u16string description;
};

struct DataSetKind {
    std::u16string className;  // e.g. "TLedgerDataSet"
    std::u16string description;
    std::vector<std::u16string> fieldNames;
    std::vector<DataSetProperty> properties;
    // Opens the set from its element as it stands when a band starts its rows, so that the
    // script may set the properties first. Throws std::runtime_error with a message that names
    // what is wrong (the engine adds the element's name).
    std::function<std::unique_ptr<DataSet>(const ReportObject& element)> open;
};

}  // namespace tarn::engine
