// What the engine reads from a report file but does not lay out.
#include "engine/report/UnhandledParts.h"

#include <algorithm>
#include <initializer_list>

#include "engine/report/BandTree.h"
#include "engine/report/DrawnViews.h"
#include "engine/report/ReportDataSets.h"
#include "engine/report/RichViewText.h"
#include "engine/report/SubreportPages.h"
#include "platform/TextCodec.h"

namespace tarn::engine {
namespace {

// Which objects a KnownProperty is checked on.
enum class Applies : std::uint8_t { Memo, Band, DataBand, Page };

// A property the engine knows but does not lay out, and the values that leave the layout as it
// is (the designer's defaults). Keep in step with what ReportPreparer and the renderer handle.
struct KnownProperty {
    Applies applies;
    std::u16string_view name;
    std::initializer_list<std::u16string_view> noEffect;
};

// A property warns only when the object has it with a value outside its noEffect list, so an
// absent property is silent; Columns "0" or "1" is silent and "2" warns. ResetPageNumbers appears
// twice because bands and pages are checked separately.
constexpr KnownProperty kNotLaidOut[] = {
    {Applies::Memo, u"AutoWidth", {u"False"}},
    {Applies::Memo, u"Rotation", {u"0"}},
    {Applies::Memo, u"HideZeros", {u"False"}},
    {Applies::Memo, u"SuppressRepeated", {u"False"}},
    {Applies::Memo, u"Duplicates", {u"dmShow"}},
    {Applies::Memo, u"FlowTo", {u""}},
    {Applies::Memo, u"Columns", {u"0", u"1"}},
    {Applies::Memo, u"CharSpacing", {u"0"}},
    {Applies::Memo, u"ParagraphGap", {u"0"}},
    {Applies::Memo, u"Underlines", {u"False"}},
    {Applies::Memo, u"Printable", {u"True"}},
    {Applies::Band, u"KeepChild", {u"False"}},
    {Applies::Band, u"KeepFooter", {u"False"}},
    {Applies::Band, u"KeepHeader", {u"False"}},
    {Applies::Band, u"PrintChildIfInvisible", {u"False"}},
    {Applies::Band, u"ResetPageNumbers", {u"False"}},
    {Applies::Band, u"PrintOnParent", {u"False"}},
    {Applies::Band, u"PrintAtBottom", {u"False"}},
    {Applies::Band, u"Vertical", {u"False"}},
    {Applies::Band, u"DrillDown", {u"False"}},
    {Applies::DataBand, u"FooterAfterEach", {u"False"}},
    {Applies::Page, u"MirrorMargins", {u"False"}},
    {Applies::Page, u"TitleBeforeHeader", {u"True"}},
    {Applies::Page, u"PrintIfEmpty", {u"True"}},
    {Applies::Page, u"ResetPageNumbers", {u"False"}},
    {Applies::Page, u"PrintOnPreviousPage", {u"False"}},
    {Applies::Page, u"EndlessHeight", {u"False"}},
    {Applies::Page, u"EndlessWidth", {u"False"}},
};

// Memo covers SysMemo as well, and DataBand goes by the band kind alone; the final return covers
// values outside the enum.
bool applies(Applies what, const ReportObject& object) {
    switch (what) {
        case Applies::Memo:
            return object.kind() == ObjectKind::Memo || object.kind() == ObjectKind::SysMemo;
        case Applies::Band:
            return object.kind() == ObjectKind::Band;
        case Applies::DataBand:
            return object.bandKind() == BandKind::MasterData ||
                   object.bandKind() == BandKind::DetailData;
        case Applies::Page:
            return object.kind() == ObjectKind::ReportPage;
    }
    return false;
}

// The events preparation raises on the object.
std::span<const std::u16string_view> raisedEvents(const ReportObject& object) {
    // OnPrior has nothing to do: bands walk their rows forward only.
    static constexpr std::u16string_view kDataSetEvents[] = {u"OnFirst", u"OnNext", u"OnCheckEOF",
                                                             u"OnGetValue", u"OnPrior"};
    // The first two entries are also the events raised on views, bands and pages, so their order
    // matters for first(2) below.
    static constexpr std::u16string_view kDataBandEvents[] = {u"OnBeforePrint", u"OnAfterPrint",
                                                              u"OnAfterData"};
    // The class is tested before the band kind, so a user data set always gets the data set
    // events.
    if (object.className() == u"TfrxUserDataSet") {
        return kDataSetEvents;
    }
    if (object.bandKind() == BandKind::MasterData || object.bandKind() == BandKind::DetailData) {
        return kDataBandEvents;
    }
    if (object.isView() || object.kind() == ObjectKind::Band ||
        object.kind() == ObjectKind::ReportPage) {
        // Views, other bands and pages raise only OnBeforePrint and OnAfterPrint.
        return std::span(kDataBandEvents).first(2);
    }
    // Any other object raises nothing, so each event handler set on it is warned about.
    return {};
}

std::string utf8(std::u16string_view text) {
    return platform::utf16ToUtf8(text);
}

// Collects the warnings for one document: run walks the root's direct children by kind, then the
// root itself, and moves m_warnings out, so each Finder is run once.
class Finder {
public:
    // The set of subreport pages is worked out once here and is then read by reportPage for each
    // report page.
    Finder(const ReportDocument& document, std::span<const DataSetKind> kinds)
        : m_document(document), m_kinds(kinds), m_subreportPages(pagesOfSubreports(document)) {}

    std::vector<ReportWarning> run() {
        for (const auto& page : m_document.root().children()) {
            if (page->kind() == ObjectKind::ReportPage) {
                reportPage(*page);
            } else if (page->kind() == ObjectKind::DataPage) {
                dataPage(*page);
            } else if (page->kind() == ObjectKind::DialogPage) {
                // On dialog pages only event handlers are checked, on each object forEach visits.
                page->forEach([this](ReportObject& object) { events(object); });
            }
        }
        // The report root's own event handlers are checked last.
        events(m_document.root());
        return std::move(m_warnings);
    }

private:
    // The object is named by its name, or by its class when it has none, together with the line it
    // came from.
    void warn(const ReportObject& object, std::string message) {
        auto name = object.name();
        m_warnings.push_back(
            {object.sourceLine(), name.empty() ? object.className() : name, std::move(message)});
    }

    // Searches the direct children of every data page for one whose UserName or name matches; the
    // first match decides, so a matching element that is not a data set gives false without
    // looking further.
    bool isKnownDataSet(std::u16string_view name) const {
        for (const auto& page : m_document.root().children()) {
            if (page->kind() != ObjectKind::DataPage) {
                continue;
            }
            for (const auto& element : page->children()) {
                if (sameObjectName(element->attribute(u"UserName"), name) ||
                    sameObjectName(element->name(), name)) {
                    return isDataSetClass(element->className());
                }
            }
        }
        return false;
    }

    bool isDataSetClass(std::u16string_view className) const {
        // TfrxUserDataSet is always read; any other class must match one of the given kinds by
        // sameObjectName.
        return className == u"TfrxUserDataSet" ||
               std::any_of(m_kinds.begin(), m_kinds.end(), [&](const DataSetKind& kind) {
                   return sameObjectName(kind.className, className);
               });
    }

    void dataPage(const ReportObject& page) {
        for (const auto& element : page.children()) {
            // Elements that are not data sets get a warning, and data sets have their event
            // handlers checked.
            if (!isDataSetClass(element->className())) {
                warn(*element, "data sets of class " + utf8(element->className()) +
                                   " are not read: bands over it print no rows");
            } else {
                events(*element);
            }
        }
    }

    void reportPage(ReportObject& page) {
        auto tree = BandTree::of(page);
        // Bands the band tree could not place are not printed, so each one is warned about.
        for (const auto* band : tree.unplaced) {
            warn(*band, utf8(band->className()) +
                            " has no place in the layout here (no data band it belongs to, or "
                            "a second band of its kind): it is not printed");
        }
        if (m_subreportPages.contains(&page)) {
            subreportPage(page, tree);
        }
        page.forEach([this](ReportObject& object) { visit(object); });
    }

    // A page that prints inside a subreport prints its title, data bands and summary only.
    void subreportPage(const ReportObject& page, const BandTree& tree) {
        // Starts from a copy of the overlays, then adds whichever of the page and column headers
        // and footers exist; null ones are skipped.
        auto bands = tree.overlays;
        for (auto* band :
             {tree.pageHeader, tree.pageFooter, tree.columnHeader, tree.columnFooter}) {
            if (band) {
                bands.push_back(band);
            }
        }
        for (const auto* band : bands) {
            warn(*band,
                 utf8(band->className()) + " is not printed: its page prints inside a subreport");
        }
        // With no Columns property the default of 1 applies and there is no warning; Columns 2
        // warns.
        if (page.integer(u"Columns", 1) > 1) {
            warn(page, "Columns " + utf8(page.attribute(u"Columns")) +
                           " is not laid out on a page that prints inside a subreport");
        }
    }

    void visit(const ReportObject& object) {
        // Also warns when Page is empty, since pageOfSubreport then gives null.
        if (isSubreport(object) && !pageOfSubreport(m_document, object)) {
            warn(object, "the subreport's Page " + utf8(object.attribute(u"Page")) +
                             " is no report page of the report: it prints nothing");
        }
        // At most one of these kind warnings applies to each object.
        if (object.kind() == ObjectKind::OtherView) {
            warn(object, utf8(object.className()) + " objects are not drawn yet");
        } else if (object.kind() == ObjectKind::RichText) {
            for (const auto& part : droppedRichParts(object)) {
                warn(object, "rich text: " + part);
            }
        } else if (object.kind() == ObjectKind::Band && object.bandKind() == BandKind::Other) {
            warn(object, utf8(object.className()) + " bands are not laid out yet");
        }
        if ((object.bandKind() == BandKind::MasterData ||
             object.bandKind() == BandKind::DetailData)) {
            // DataSetName is preferred and DataSet is the fallback; a band that names no set gets
            // no warning.
            auto name = object.attribute(u"DataSetName");
            if (name.empty()) {
                name = object.attribute(u"DataSet");
            }
            if (!name.empty() && !isKnownDataSet(name)) {
                warn(object, "the data set " + utf8(name) +
                                 " is not in the report (a set the program that made the file "
                                 "supplied): the band prints no rows");
            }
        }
        for (auto& part : undrawnPartsOf(object)) {
            warn(object, std::move(part));
        }
        for (const auto& property : kNotLaidOut) {
            if (!applies(property.applies, object)) {
                continue;
            }
            // findAttribute gives null for an absent property, which is never warned about.
            const auto* value = object.findAttribute(property.name);
            if (value && std::find(property.noEffect.begin(), property.noEffect.end(), *value) ==
                             property.noEffect.end()) {
                warn(object, utf8(property.name) + " " + utf8(*value) + " is not laid out yet");
            }
        }
        // Event warnings come after the object's other warnings; the stable sort by line keeps
        // that order.
        events(object);
    }

    void events(const ReportObject& object) {
        const auto raised = raisedEvents(object);
        for (const auto& attribute : object.attributes()) {
            const auto& name = attribute.name;
            // Counts as an event handler only when the name is "On" followed by an upper-case
            // letter, has no dot, and has a non-empty value; "OnClick" on a memo warns,
            // "OnBeforePrint" does not, and "Online" is skipped because of its lower-case 'l'.
            if (name.size() > 2 && name.starts_with(u"On") && name[2] >= u'A' && name[2] <= u'Z' &&
                name.find(u'.') == std::u16string::npos && !attribute.value.empty() &&
                std::find(raised.begin(), raised.end(), name) == raised.end()) {
                warn(object,
                     "the event " + utf8(name) + " (" + utf8(attribute.value) + ") is not raised");
            }
        }
    }

    const ReportDocument& m_document;
    std::span<const DataSetKind> m_kinds;
    std::set<ReportObject*> m_subreportPages;
    std::vector<ReportWarning> m_warnings;
};

}  // namespace

std::vector<ReportWarning> findUnhandledParts(const ReportDocument& document,
                                              std::span<const DataSetKind> kinds) {
    auto warnings = Finder(document, kinds).run();
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const auto& a, const auto& b) { return a.line < b.line; });
    return warnings;
}

}  // namespace tarn::engine
