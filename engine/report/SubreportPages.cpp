// Subreports and the report pages they name.
#include "engine/report/SubreportPages.h"

#include <algorithm>

namespace tarn::engine {

// Compares the class name exactly, so only objects whose class is TfrxSubreport count as
// subreports.
bool isSubreport(const ReportObject& object) {
    return object.className() == u"TfrxSubreport";
}

ReportObject* pageOfSubreport(const ReportDocument& document, const ReportObject& subreport) {
    const auto name = subreport.attribute(u"Page");
    // An empty Page property names no page, so the search is skipped.
    if (name.empty()) {
        return nullptr;
    }
    for (auto* page : document.pages()) {
        // Only objects of kind ReportPage can match, compared with sameObjectName; the first page
        // in document order whose name matches wins.
        if (page->kind() == ObjectKind::ReportPage && sameObjectName(page->name(), name)) {
            return page;
        }
    }
    return nullptr;
}

std::vector<PlacedSubreport> subreportsOf(const ReportDocument& document, ReportObject& band) {
    std::vector<PlacedSubreport> found;
    for (const auto& child : band.children()) {
        if (!isSubreport(*child)) {
            continue;
        }
        if (auto* page = pageOfSubreport(document, *child)) {
            found.emplace_back(child.get(), page);
        }
    }
    // A stable sort keeps subreports that share a top in the order they stand among the band's
    // children.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first->top() < b.first->top(); });
    return found;
}

std::set<ReportObject*> pagesOfSubreports(const ReportDocument& document) {
    std::set<ReportObject*> pages;
    for (auto* page : document.pages()) {
        if (page->kind() != ObjectKind::ReportPage) {
            continue;
        }
        page->forEach([&](ReportObject& object) {
            if (isSubreport(object)) {
                // A subreport that names the very page it stands on does not mark that page, so
                // the page still prints as a page of its own.
                if (auto* named = pageOfSubreport(document, object); named && named != page) {
                    pages.insert(named);
                }
            }
        });
    }
    return pages;
}

}  // namespace tarn::engine
