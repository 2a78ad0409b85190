// What a report file holds that the engine reads but does not lay out, draw or raise: object and
// band kinds, properties set to something other than their no-effect value, events, data sets
// the report does not have. Said as warnings so that nothing is dropped in silence; a report
// whose every part is handled gets none.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/report/DataSetKind.h"
#include "engine/report/ReportDocument.h"

namespace tarn::engine {

struct ReportWarning {
    int line = 0;           // of the report file; 0 for objects made in code
    std::u16string object;  // the object's name, or its class when it has none
    std::string message;    // UTF-8, e.g. "StretchMode smActualHeight is not laid out yet"
};

std::vector<ReportWarning> findUnhandledParts(const ReportDocument& document,
                                              std::span<const DataSetKind> kinds);

}  // namespace tarn::engine
