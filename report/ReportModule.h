// What both programs host around a report: the report object with the system's fifteen script
// functions and the ledger data set, the HTTP session and the sum table they work on.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/report/Report.h"
#include "engine/value/Value.h"
#include "net/ScriptHttpSession.h"
#include "report/AccountingData.h"

namespace tarn::report {

class ReportModule {
public:
    // The stored default report, the HTTP helper, a zeroed sum table and the fifteen functions.
    ReportModule();
    ~ReportModule();
    ReportModule(const ReportModule&) = delete;
    ReportModule& operator=(const ReportModule&) = delete;

    // Receives every call of a host function the script makes: the fifteen "Tarn" functions.
    script::Value onScriptFunction(std::u16string_view methodName,
                                   std::span<const script::Value> args);

    net::ScriptHttpSession& http() noexcept { return m_http; }
    SumTable& sumTable() noexcept { return m_sumTable; }

    // Declared first so that it is destroyed last, after the HTTP helper.
    engine::Report report;

private:
    net::ScriptHttpSession m_http;
    SumTable m_sumTable;
};

}  // namespace tarn::report
