// The report module: construction registers the script functions on frxReport1 and routes
// their calls to the dispatch.
#include "report/Rep_dm_sevu.h"

#include "report/DefaultReport.h"
#include "report/ReportFunctions.h"

namespace tarn::report {

// Setup runs in this order: load the stored default report, zero the sum table, declare each
// script function under the "Tarn" category, then route the report's user-function calls to this
// module.
TDataModuleReport::TDataModuleReport() {
    frxReport1.loadFromDocument(storedDefaultReport());
    m_sumTable.clear();
    for (const auto& function : kScriptFunctions)
        frxReport1.addFunction(function.declaration, kScriptFunctionCategory, function.description);
    frxReport1.setUserFunctionCallback(
        [this](std::u16string_view name, std::span<const script::Value> args) {
            return frxReport1UserFunction(name, args);
        });
}

TDataModuleReport::~TDataModuleReport() = default;

script::Value TDataModuleReport::frxReport1UserFunction(std::u16string_view methodName,
                                                        std::span<const script::Value> args) {
    // Each call builds a fresh state of references to this module's HTTP helper and sum table, so
    // every script function works on the same shared data from one call to the next.
    ScriptFunctionState state{m_http, m_sumTable};
    return dispatchScriptFunction(state, methodName, args);
}

}  // namespace tarn::report
