// The report module TDataModuleReport that both programs host: the report object frxReport1
// with the system's fifteen script functions, the HTTP helper and the sum table they work on.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/report/Report.h"
#include "engine/value/Value.h"
#include "net/Htp_tarn_u.h"
#include "report/AccountingData.h"

namespace tarn::report {

class TDataModuleReport {
public:
    // The stored default report, the HTTP helper, a zeroed sum table and the fifteen functions.
    TDataModuleReport();
    ~TDataModuleReport();
    TDataModuleReport(const TDataModuleReport&) = delete;
    TDataModuleReport& operator=(const TDataModuleReport&) = delete;

    // OnUserFunction of frxReport1.
    script::Value frxReport1UserFunction(std::u16string_view methodName,
                                         std::span<const script::Value> args);

    net::http_use_tarn& http() noexcept { return m_http; }
    SumTable& sumTable() noexcept { return m_sumTable; }

    // Declared first so that it is destroyed last, after the HTTP helper.
    engine::Report frxReport1;

private:
    net::http_use_tarn m_http;
    SumTable m_sumTable;
};

}  // namespace tarn::report
