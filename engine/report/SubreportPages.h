// Subreports: a TfrxSubreport in a band names, in its Page property, a report page whose bands
// print in the subreport's box each time the band prints. Such a page is never a page of its own.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "engine/report/ReportDocument.h"
#include "engine/report/ReportObject.h"

namespace tarn::engine {

// A subreport of a band and the report page it names.
using PlacedSubreport = std::pair<ReportObject*, ReportObject*>;

bool isSubreport(const ReportObject& object);

// The report page the subreport names; null when no report page has that name.
ReportObject* pageOfSubreport(const ReportDocument& document, const ReportObject& subreport);

// The band's subreports that name a report page, top to bottom as they stand in the band.
std::vector<PlacedSubreport> subreportsOf(const ReportDocument& document, ReportObject& band);

// Every report page a subreport names: these print inside their subreports only.
std::set<ReportObject*> pagesOfSubreports(const ReportDocument& document);

}  // namespace tarn::engine
