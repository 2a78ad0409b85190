// Which band prints where, worked out once per report page from the bands' classes and their
// order from the top: page bands, and for each master data band its header, groups, child
// bands, detail bands and footer. Report files do not link headers, footers and groups to
// their data band: a header or group header belongs to the next data band below it, a footer or
// group footer to the nearest data band above it that still lacks one (inner groups first).
#pragma once

#include <memory>
#include <vector>

#include "engine/report/ReportObject.h"

namespace tarn::engine {

struct GroupLevel {
    ReportObject* header = nullptr;
    ReportObject* footer = nullptr;
};

struct DataBandNode {
    ReportObject* band = nullptr;
    ReportObject* header = nullptr;
    ReportObject* footer = nullptr;
    std::vector<GroupLevel> groups;  // outer to inner
    std::vector<std::unique_ptr<DataBandNode>> details;
    DataBandNode* master = nullptr;
};

struct BandTree {
    ReportObject* title = nullptr;
    ReportObject* pageHeader = nullptr;
    ReportObject* columnHeader = nullptr;
    ReportObject* columnFooter = nullptr;
    ReportObject* pageFooter = nullptr;
    ReportObject* summary = nullptr;
    std::vector<ReportObject*> overlays;
    std::vector<std::unique_ptr<DataBandNode>> masters;
    // Bands the tree has no place for (a footer below no data band, a child no band names, a
    // second page header): they are reported, not drawn.
    std::vector<ReportObject*> unplaced;

    static BandTree of(ReportObject& page);
    // The child band a band names in its Child property, or null.
    static ReportObject* childOf(const ReportObject& band);
    // The band whose rows decide a view's aggregates and reset points: a child band answers for
    // the band that names it.
    static const ReportObject* scopeBandOf(const ReportObject& band);
};

// The nesting of a data band: 0 for master data, 1 for detail, 2 for subdetail, and so on.
int dataBandLevel(const ReportObject& band);

}  // namespace tarn::engine
