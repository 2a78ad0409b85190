// The report module: construction registers the script functions and the ledger's data set on
// report and routes the functions' calls to the dispatch.
#include "report/ReportModule.h"

#include "report/DefaultReport.h"
#include "report/LedgerDataSet.h"
#include "report/ReportFunctions.h"

namespace tarn::report {

ReportModule::ReportModule() {
    report.loadFromDocument(storedDefaultReport());
    m_sumTable.clear();
    for (const auto& function : kScriptFunctions) {
        report.addFunction(function.declaration, kScriptFunctionCategory, function.description);
    }
    report.registerDataSetKind(ledgerDataSetKind());
    report.setUserFunctionCallback(
        [this](std::u16string_view name, std::span<const script::Value> args) {
            return onScriptFunction(name, args);
        });
}

ReportModule::~ReportModule() = default;

script::Value ReportModule::onScriptFunction(std::u16string_view methodName,
                                             std::span<const script::Value> args) {
    ScriptFunctionState state{m_http, m_sumTable};
    return dispatchScriptFunction(state, methodName, args);
}

}  // namespace tarn::report
