// Adding, deleting and reordering report pages through the designer's model.
#include "engine/ui/ReportPages.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace tarn::ui {
namespace {

using engine::ReportObject;

// What a new page takes over from the page it follows: its paper and font, not its name, events
// or anything else the file holds for that page alone.
constexpr std::u16string_view kPageSetup[] = {
    u"PaperWidth",  u"PaperHeight", u"PaperSize",    u"Orientation",  u"LeftMargin",
    u"TopMargin",   u"RightMargin", u"BottomMargin", u"Font.Charset", u"Font.Color",
    u"Font.Height", u"Font.Name",   u"Font.Style",
};

std::unique_ptr<ReportObject> newPageLike(const ReportObject* model,
                                          const DesignerSettings& settings) {
    // With nothing to follow, the page is copied from a fresh default document built from the
    // settings, so it matches the first page of a new report.
    if (model == nullptr) {
        const std::unique_ptr<engine::ReportDocument> defaults = newReportDocument(settings);
        for (ReportObject* page : defaults->pages()) {
            if (page->kind() == engine::ObjectKind::ReportPage) {
                return page->deepCopy();
            }
        }
    }
    // Only the kPageSetup attributes that the model holds are copied; all others stay unset on the
    // new page.
    auto page = std::make_unique<ReportObject>(u"TfrxReportPage");
    for (std::u16string_view name : kPageSetup) {
        if (const std::u16string* value = model->findAttribute(name)) {
            page->setAttribute(name, *value);
        }
    }
    return page;
}

// Puts the children of the root in the order given (a permutation of them), keeping every
// object where it is in memory.
void reorder(ReportObject& root, const std::vector<ReportObject*>& order) {
    // Moving each child to the end in turn leaves the children in the given order: A B C with the
    // order C A B becomes A B C, then B C A, then C A B.
    for (ReportObject* child : order) {
        root.moveChildToEnd(*child, true);
    }
}

std::vector<ReportObject*> childrenOf(const ReportObject& root) {
    std::vector<ReportObject*> children;
    for (const auto& child : root.children()) {
        children.push_back(child.get());
    }
    return children;
}

}  // namespace

ReportObject& addReportPage(DesignerModel& model, const ReportObject* after) {
    std::unique_ptr<ReportObject> page = newPageLike(after, model.settings());
    page->setAttribute(u"Name", model.freeName(u"Page"));
    ReportObject* added = nullptr;
    model.change([&](ReportObject& root) {
        added = &root.addChild(std::move(page));
        if (after == nullptr) {
            return;
        }
        // addChild appended the page, so it is popped from the copy and put back after `after`: A
        // B C with after B gives A B N C; an `after` that is not among the children leaves the
        // page last.
        std::vector<ReportObject*> order = childrenOf(root);
        order.pop_back();
        const auto place = std::find(order.begin(), order.end(), after);
        order.insert(place == order.end() ? place : place + 1, added);
        reorder(root, order);
    });
    // added is set inside the callback, so change must have run it before returning.
    return *added;
}

bool deleteReportPage(DesignerModel& model, const ReportObject& page) {
    const std::vector<ReportObject*> pages = model.reportPages();
    // The last remaining report page cannot be deleted, and neither can an object that is not one
    // of the model's report pages.
    if (pages.size() < 2 || std::find(pages.begin(), pages.end(), &page) == pages.end()) {
        return false;
    }
    model.deleteObject(page);
    return true;
}

bool moveReportPage(DesignerModel& model, ReportObject& page, int step) {
    const std::vector<ReportObject*> pages = model.reportPages();
    const auto at = std::find(pages.begin(), pages.end(), &page);
    // Only the sign of step counts: a step of 3 moves the page one place, as a step of 1 does.
    if (at == pages.end() || step == 0 || (step < 0 && at == pages.begin()) ||
        (step > 0 && at + 1 == pages.end())) {
        return false;
    }
    ReportObject* other = step < 0 ? *(at - 1) : *(at + 1);
    model.change([&](ReportObject& root) {
        std::vector<ReportObject*> order = childrenOf(root);
        // The neighbour is the adjacent report page, not the adjacent child, and only these two
        // are swapped, so other children stay in place: P1 D P2 with P2 moved up becomes P2 D P1.
        std::iter_swap(std::find(order.begin(), order.end(), &page),
                       std::find(order.begin(), order.end(), other));
        reorder(root, order);
    });
    return true;
}

}  // namespace tarn::ui
