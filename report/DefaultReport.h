// The report the report module holds when no report file has been loaded: one data page, one A4
// page with the memos Re1 and Memo1, and the default C++Script that builds the day's message.
#pragma once

#include <memory>

#include "engine/report/ReportDocument.h"

namespace tarn::report {

std::unique_ptr<engine::ReportDocument> storedDefaultReport();

}  // namespace tarn::report
