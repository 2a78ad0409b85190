// What the memo editor offers to insert into a memo's text: report variables, system variables,
// data-set fields and functions by category, each with the bracketed text it inserts.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/report/Report.h"

namespace tarn::ui {

enum class InsertableKind { Variable, SystemVariable, DataSet, Function };

struct Insertable {
    InsertableKind kind;
    // Functions: their category ("Tarn", "Text", ...); a data set's field: the set's name; else
    // empty.
    std::u16string category;
    std::u16string label;
    std::u16string text;  // inserted at the cursor, brackets included
    std::u16string description;
    std::u16string usage;  // a built-in's call with its parameters, as written in a script
};

// In the order shown: report variables, system variables, data sets, the host's functions by
// category, then the built-ins by category.
std::vector<Insertable> insertablesOf(const engine::Report& report,
                                      std::span<const std::u16string> extraDataSets);

}  // namespace tarn::ui
