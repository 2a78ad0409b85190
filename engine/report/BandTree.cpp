// Which band prints where on a report page.
#include "engine/report/BandTree.h"

#include <algorithm>
#include <set>
#include <utility>

namespace tarn::engine {
namespace {

// Bands arrive in top order, so the highest band of each kind takes the slot and later ones go to
// unplaced.
void setOnce(ReportObject*& slot, ReportObject* band, BandTree& tree) {
    if (slot) {
        tree.unplaced.push_back(band);
    } else {
        slot = band;
    }
}

// Collects every band reached through Child chains; stopping at a band already collected ends a
// chain that loops back.
std::set<const ReportObject*> namedChildren(const std::vector<ReportObject*>& bands) {
    std::set<const ReportObject*> children;
    for (auto* band : bands) {
        // A chain that comes back to a band already seen ends there.
        for (auto* child = BandTree::childOf(*band); child && !children.contains(child);
             child = BandTree::childOf(*child)) {
            children.insert(child);
        }
    }
    return children;
}

}  // namespace

int dataBandLevel(const ReportObject& band) {
    const auto& name = band.className();
    if (name == u"TfrxMasterData") {
        return 0;
    }
    if (name == u"TfrxDetailData") {
        return 1;
    }
    if (name == u"TfrxSubdetailData") {
        return 2;
    }
    // "TfrxDataBand" is 12 characters and the digit follows it: TfrxDataBand4 gives '4' - '1' = 3,
    // up to TfrxDataBand6 giving 5. Any other class name counts as level 0.
    if (name.starts_with(u"TfrxDataBand") && name.size() == 13 && name[12] >= u'4' &&
        name[12] <= u'6') {
        return name[12] - u'1';
    }
    return 0;
}

ReportObject* BandTree::childOf(const ReportObject& band) {
    auto name = band.attribute(u"Child");
    // An empty Child attribute or a band without a parent has no child. Only a sibling of Child
    // kind other than the band itself can match the name.
    if (name.empty() || !band.parent()) {
        return nullptr;
    }
    for (const auto& sibling : band.parent()->children()) {
        if (sibling->bandKind() == BandKind::Child && sibling.get() != &band &&
            sameObjectName(sibling->name(), name)) {
            return sibling.get();
        }
    }
    return nullptr;
}

const ReportObject* BandTree::scopeBandOf(const ReportObject& band) {
    const ReportObject* current = &band;
    // Climbs from a child band to the band that names it, giving up after 64 steps so a naming
    // loop ends. The result is the first band that is not a child, or the child where no owner is
    // found.
    for (int depth = 0; depth < 64 && current->bandKind() == BandKind::Child; ++depth) {
        const ReportObject* owner = nullptr;
        for (const auto& sibling : current->parent()->children()) {
            // Where several siblings name the same child, the last of them in child order is
            // taken.
            if (sibling->kind() == ObjectKind::Band && childOf(*sibling) == current) {
                owner = sibling.get();
            }
        }
        if (!owner) {
            break;
        }
        current = owner;
    }
    return current;
}

BandTree BandTree::of(ReportObject& page) {
    std::vector<ReportObject*> bands;
    for (const auto& c : page.children()) {
        if (c->kind() == ObjectKind::Band) {
            bands.push_back(c.get());
        }
    }
    // Stable sort by top: pairing of headers, groups, footers and data bands depends on this
    // order, and bands at equal tops keep their child order.
    std::stable_sort(bands.begin(), bands.end(),
                     [](auto* a, auto* b) { return a->top() < b->top(); });
    const auto children = namedChildren(bands);
    BandTree tree;
    ReportObject* pendingHeader = nullptr;
    std::vector<ReportObject*> pendingGroups;
    std::vector<DataBandNode*> lastAtLevel;
    DataBandNode* lastData = nullptr;
    for (auto* band : bands) {
        // Child bands are left to the bands that name them.
        if (children.contains(band)) {
            continue;
        }
        switch (band->bandKind()) {
            case BandKind::ReportTitle:
                setOnce(tree.title, band, tree);
                break;
            case BandKind::PageHeader:
                setOnce(tree.pageHeader, band, tree);
                break;
            case BandKind::ColumnHeader:
                setOnce(tree.columnHeader, band, tree);
                break;
            case BandKind::ColumnFooter:
                setOnce(tree.columnFooter, band, tree);
                break;
            case BandKind::PageFooter:
                setOnce(tree.pageFooter, band, tree);
                break;
            case BandKind::ReportSummary:
                setOnce(tree.summary, band, tree);
                break;
            case BandKind::Overlay:
                tree.overlays.push_back(band);
                break;
            // A header waits for the next data band; a second header before any data band sends
            // the earlier one to unplaced.
            case BandKind::Header:
                if (pendingHeader) {
                    tree.unplaced.push_back(pendingHeader);
                }
                pendingHeader = band;
                break;
            case BandKind::GroupHeader:
                // Group headers gather until the next data band, which takes them outermost first.
                pendingGroups.push_back(band);
                break;
            case BandKind::MasterData:
            case BandKind::DetailData: {
                auto node = std::make_unique<DataBandNode>();
                node->band = band;
                node->header = std::exchange(pendingHeader, nullptr);
                for (auto* group : pendingGroups) {
                    node->groups.push_back({group, nullptr});
                }
                pendingGroups.clear();
                auto level = static_cast<std::size_t>(dataBandLevel(*band));
                level =
                    std::min(level, lastAtLevel.size());  // a detail with no master prints as one
                auto* placed = node.get();
                if (level == 0) {
                    tree.masters.push_back(std::move(node));
                } else {
                    placed->master = lastAtLevel[level - 1];
                    placed->master->details.push_back(std::move(node));
                }
                // Dropping deeper entries keeps a later detail from attaching under a subdetail of
                // an earlier master.
                lastAtLevel.resize(level + 1);
                lastAtLevel[level] = placed;
                lastData = placed;
                break;
            }
            case BandKind::Footer: {
                auto* node = lastData;
                // A footer goes to the latest data band still without one, or else to its masters.
                // After master M, detail D, footer F1 and footer F2, F1 goes to D and F2 to M.
                while (node && node->footer) {
                    node = node->master;
                }
                if (node) {
                    node->footer = band;
                } else {
                    tree.unplaced.push_back(band);
                }
                break;
            }
            case BandKind::GroupFooter: {
                bool placed = false;
                // Takes the innermost group without a footer, first on the latest data band and
                // then on its masters.
                for (auto* node = lastData; node && !placed; node = node->master) {
                    for (auto group = node->groups.rbegin(); group != node->groups.rend();
                         ++group) {
                        if (!group->footer) {
                            group->footer = band;
                            placed = true;
                            break;
                        }
                    }
                }
                if (!placed) {
                    tree.unplaced.push_back(band);
                }
                break;
            }
            default:
                tree.unplaced.push_back(band);
                break;
        }
    }
    // A header or group headers still waiting after the last band have no data band, so they go to
    // unplaced.
    if (pendingHeader) {
        tree.unplaced.push_back(pendingHeader);
    }
    tree.unplaced.insert(tree.unplaced.end(), pendingGroups.begin(), pendingGroups.end());
    return tree;
}

}  // namespace tarn::engine
