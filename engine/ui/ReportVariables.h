// The report's variables as the Variables list of the report file holds them (an item with Name
// and Value, the value an expression), edited through the designer's model: each edit one step
// of the history. Headings of the list (names led by a blank) and everything an edit does not
// touch stay as the file has them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/report/ReportDocument.h"
#include "engine/ui/DesignerModel.h"

namespace tarn::ui {

enum class VariableEdit {
    Done,
    BadName,    // empty, or led by a blank (the list's headings are)
    NameTaken,  // another variable has the name, in any case
    NotFound,
};

// The variables in the order of the file, without the headings.
std::vector<engine::ReportVariable> reportVariables(const engine::Report& report);
// A new variable at the end of the list (the list is made when the report has none).
VariableEdit addVariable(DesignerModel& model, std::u16string_view name, std::u16string expression);
VariableEdit renameVariable(DesignerModel& model, std::u16string_view name,
                            std::u16string_view newName);
VariableEdit setVariableExpression(DesignerModel& model, std::u16string_view name,
                                   std::u16string expression);
// Pointers into the document are invalid afterwards.
VariableEdit deleteVariable(DesignerModel& model, std::u16string_view name);

}  // namespace tarn::ui
