// Stacking a page's bands in the engine's order.
#include "engine/ui/BandStack.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <vector>

#include "engine/report/BandTree.h"
#include "engine/report/PreparedPage.h"

namespace tarn::ui {
namespace {

using engine::BandKind;
using engine::ReportObject;

// Where a kind of band prints from the top of the page; the bands that print in the body (the
// data bands with their headers, groups and footers) share a rank and keep their order.
int rankOf(BandKind kind) {
    switch (kind) {
        case BandKind::ReportTitle:
            return 0;
        case BandKind::PageHeader:
            return 1;
        case BandKind::ColumnHeader:
            return 2;
        case BandKind::ReportSummary:
            return 4;
        case BandKind::ColumnFooter:
            return 5;
        case BandKind::PageFooter:
            return 6;
        default:
            return 3;
    }
}

void setIfDifferent(ReportObject& band, std::u16string_view name, double value) {
    if (!band.hasAttribute(name) || std::abs(band.number(name) - value) > 1e-6) {
        band.setNumber(name, value);
    }
}

std::vector<ReportObject*> stackingOrder(ReportObject& page) {
    std::vector<ReportObject*> bands;
    std::set<const ReportObject*> named;  // child bands some band names
    for (const auto& child : page.children()) {
        if (child->kind() == engine::ObjectKind::Band) {
            bands.push_back(child.get());
            if (const ReportObject* childBand = engine::BandTree::childOf(*child)) {
                named.insert(childBand);
            }
        }
    }
    std::vector<ReportObject*> heads;
    std::copy_if(bands.begin(), bands.end(), std::back_inserter(heads),
                 [&](const ReportObject* band) { return named.count(band) == 0; });
    std::stable_sort(heads.begin(), heads.end(), [](const ReportObject* a, const ReportObject* b) {
        const int rankA = rankOf(a->bandKind());
        const int rankB = rankOf(b->bandKind());
        return rankA != rankB ? rankA < rankB : a->top() < b->top();
    });
    std::vector<ReportObject*> order;
    std::set<const ReportObject*> placed;
    for (ReportObject* head : heads) {
        for (ReportObject* band = head; band != nullptr && placed.insert(band).second;
             band = engine::BandTree::childOf(*band)) {
            order.push_back(band);
        }
    }
    // Child bands in a ring of Child names, which no head reaches.
    for (ReportObject* band : bands) {
        if (placed.insert(band).second) {
            order.push_back(band);
        }
    }
    return order;
}

}  // namespace

double printableWidthOf(const ReportObject& page) {
    const double widthMm =
        page.number(u"PaperWidth", 210) - page.number(u"LeftMargin") - page.number(u"RightMargin");
    return std::max(0.0, widthMm) * engine::kPixelsPerMm;
}

void stackBands(ReportObject& page) {
    const double strip = kBandCaptionStripMm * engine::kPixelsPerMm;
    const double width = printableWidthOf(page);
    double top = strip;
    for (ReportObject* band : stackingOrder(page)) {
        setIfDifferent(*band, u"Left", 0);
        setIfDifferent(*band, u"Top", top);
        setIfDifferent(*band, u"Width", width);
        top += std::max(0.0, band->height()) + strip;
    }
}

}  // namespace tarn::ui
