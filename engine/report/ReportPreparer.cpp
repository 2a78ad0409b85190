// Lays out a report's pages.
#include "engine/report/ReportPreparer.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "engine/data/TableDataSet.h"
#include "engine/report/BandSplit.h"
#include "engine/report/DrawnViews.h"
#include "engine/report/MemoHighlight.h"
#include "engine/report/MemoText.h"
#include "engine/report/PictureData.h"
#include "engine/report/RichViewText.h"
#include "engine/report/SubreportPages.h"
#include "engine/report/TextRuns.h"
#include "engine/report/ViewStyle.h"
#include "engine/script/RunLimit.h"
#include "engine/value/DateTimeValue.h"
#include "engine/value/ScriptError.h"
#include "platform/AsciiText.h"
#include "platform/DateText.h"
#include "platform/TextCodec.h"

namespace tarn::engine {
namespace {

using platform::trimmed;

// The decimal text of the number, widened from ASCII.
std::u16string numberText(int value) {
    auto text = std::to_string(value);
    return {text.begin(), text.end()};
}

const ReportObject* styleItem(const ReportDocument& document, const ReportObject& view) {
    // The view's Style is looked up by name, without regard to ASCII case, among the items of the
    // root's Style child. The result is null when the view names no style, the report has no Style
    // list, or no item matches.
    auto name = view.attribute(u"Style");
    const auto* styles = document.root().child(u"Style");
    if (name.empty() || !styles) {
        return nullptr;
    }
    for (const auto& item : styles->children()) {
        if (sameObjectName(item->attribute(u"Name"), name)) {
            return item.get();
        }
    }
    return nullptr;
}

// The memo option PersianDigits (our own property): the digits 0-9 of its text in their Persian
// forms, as Persian readers write numbers and dates.
void toPersianDigits(std::u16string& text) {
    // Only the ASCII digits 0-9 are replaced, by U+06F0 to U+06F9, so "12" becomes U+06F1 U+06F2;
    // all other characters are left alone.
    for (char16_t& c : text) {
        if (c >= u'0' && c <= u'9') {
            c = static_cast<char16_t>(u'\u06F0' + (c - u'0'));
        }
    }
}

}  // namespace

ReportPreparer::ReportPreparer(ReportDocument& document, PreparationHost& host,
                               const platform::Clock& clock)
    : m_document(document), m_host(host) {
    // The clock is read only once, so Date and Time are the same on every page of this
    // preparation.
    auto now = clock.now();
    m_dateText = platform::formatShortDate(now.date);
    m_timeText = platform::formatLongTime(now.time);
    m_now = script::encodeDateTime(now);
}

ReportPreparer::~ReportPreparer() = default;

// The rows of one run of a data band: its set (or a sorted copy of it, or counted rows for a
// band without a set) and the walk over them.
struct ReportPreparer::BandRows {
    // owned holds either the counted rows or a sorted copy; set is the set that is walked, which
    // is owned when there is one and opened otherwise.
    std::unique_ptr<DataSet> owned;
    DataSet* opened = nullptr;  // the set the band names, when it names one
    DataSet* set = nullptr;
    std::optional<RowWalk> walk;
};

namespace {

// A data band without a data set repeats RowCount times.
class CountedRows final : public DataSet {
public:
    explicit CountedRows(std::size_t count) : m_count(count) {}
    const std::vector<std::u16string>& fieldNames() const override { return m_noFields; }
    void first() override { m_row = 0; }
    void next() override { ++m_row; }
    // A count of 0 is at eof at once, so such a band prints no rows.
    bool eof() const override { return m_row >= m_count; }
    std::size_t rowIndex() const override { return m_row; }
    // Counted rows have no fields, so every value is null.
    script::Value value(std::size_t) const override { return script::Value::null(); }
    bool canSeek() const override { return true; }
    void seek(std::size_t row) override { m_row = row; }
    std::optional<std::size_t> rowCount() const override { return m_count; }

private:
    std::vector<std::u16string> m_noFields;
    std::size_t m_count;
    std::size_t m_row = 0;
};

std::u16string dataSetNameOf(const ReportObject& band) {
    auto name = band.attribute(u"DataSetName");
    // DataSetName is preferred; DataSet is used only when DataSetName is absent or empty.
    return name.empty() ? band.attribute(u"DataSet") : name;
}

}  // namespace

std::vector<PreparedPage> ReportPreparer::prepare() {
    // Each call starts over from an empty page list, and the host can read the running totals only
    // while pages are being laid out.
    m_pages.clear();
    m_host.setAggregateTotals(&m_totals);
    m_subreportPages = pagesOfSubreports(m_document);
    m_subreportTrees.clear();
    m_subreportTotals.clear();
    for (auto* page : m_subreportPages) {
        m_subreportTrees.emplace(page, BandTree::of(*page));
    }
    // Only visible report pages that no subreport draws are laid out here; data and dialog pages
    // are skipped.
    for (auto* page : m_document.pages()) {
        if (page->kind() == ObjectKind::ReportPage && page->visible() &&
            !m_subreportPages.contains(page)) {
            preparePage(*page);
        }
    }
    m_host.setAggregateTotals(nullptr);
    // The total page count is known only once every page exists, so the TotalPages marks are
    // filled in last. The final pagePrepared then reports the last page, because startPage reports
    // each page only when the next one opens.
    fillInPageCount();
    m_host.pagePrepared(static_cast<int>(m_pages.size()));
    return std::move(m_pages);
}

void ReportPreparer::mapNodes(const DataBandNode& node) {
    // Data bands, headers, footers and group bands are all mapped to their node, including those
    // of the nested details, so dataBandOf can find the data band behind any band that shows a
    // total. The pointers point into m_tree and stay valid until the next page replaces it.
    for (auto* band : {node.band, node.header, node.footer}) {
        if (band) {
            m_nodeOfBand[band] = &node;
        }
    }
    for (const auto& group : node.groups) {
        for (auto* band : {group.header, group.footer}) {
            if (band) {
                m_nodeOfBand[band] = &node;
            }
        }
    }
    for (const auto& detail : node.details) {
        mapNodes(*detail);
    }
}

void ReportPreparer::preparePage(ReportObject& page) {
    m_page = &page;
    // The band tree and the band-to-node map are rebuilt for each report page, and the reprint
    // list starts empty.
    m_tree = BandTree::of(page);
    m_nodeOfBand.clear();
    for (const auto& master : m_tree.masters) {
        mapNodes(*master);
    }
    m_reprinted.clear();
    // Totals count from the first row, before the memos that show them are first drawn.
    registerTotals(page);
    registerSubreportPages();
    // Values are in millimetres, with 10 mm margins and a 210 × 297 mm sheet by default; for
    // example, a 210 mm sheet with two 10 mm side margins leaves 190 mm of print width before
    // conversion to pixels.
    auto leftMm = page.number(u"LeftMargin", 10);
    auto topMm = page.number(u"TopMargin", 10);
    auto widthMm = page.number(u"PaperWidth", 210);
    auto heightMm = page.number(u"PaperHeight", 297);
    m_originX = leftMm * kPixelsPerMm;
    m_originY = topMm * kPixelsPerMm;
    m_printWidth = (widthMm - leftMm - page.number(u"RightMargin", 10)) * kPixelsPerMm;
    m_printHeight = (heightMm - topMm - page.number(u"BottomMargin", 10)) * kPixelsPerMm;
    m_columns = PageColumns::of(page, m_printWidth);
    m_frame = {};
    m_rowLine.reset();
    // The first sheet is opened before the title is placed, and m_bodyTop is then set to 0, so
    // breaksBefore never moves the title off the empty page.
    startPage();
    m_bodyTop = 0;
    if (m_tree.title) {
        // The title spans the whole print width, not a column.
        m_frame.across = true;
        placeBand(*m_tree.title);
        m_frame.across = false;
    }
    placePageHeaders();
    for (const auto& master : m_tree.masters) {
        printDataBand(*master);
    }
    if (m_tree.summary) {
        placeBand(*m_tree.summary);
    }
    // The final finishPage passes true, so a page footer with PrintOnLastPage False is left off
    // the last sheet.
    finishPage(true);
    // OnAfterPrint of the report page runs once, after its last sheet, while startPage raises
    // OnBeforePrint for every sheet.
    raise(page, u"OnAfterPrint");
}

void ReportPreparer::startPage() {
    // The previous page is reported as done only when the next one opens.
    if (!m_pages.empty()) {
        m_host.pagePrepared(static_cast<int>(m_pages.size()));
    }
    m_host.checkStop();
    // The limit is checked before the new page is added: host.fail is called once the page count
    // has reached m_pageLimit.
    if (static_cast<int>(m_pages.size()) >= m_pageLimit) {
        m_host.fail(*m_page, "the report has more than " + std::to_string(m_pageLimit) +
                                 " pages, the most one preparation makes: it was stopped there");
    }
    PreparedPage prepared;
    prepared.widthMm = m_page->number(u"PaperWidth", 210);
    prepared.heightMm = m_page->number(u"PaperHeight", 297);
    m_pages.push_back(std::move(prepared));
    m_pageOpen = true;
    // Page numbers start at 1 and equal the number of pages made so far.
    m_position.page = static_cast<int>(m_pages.size());
    m_host.setPosition(m_position);
    m_cursor = 0;
    m_columns.toFirst();
    m_totals.resetPage();
    raise(*m_page, u"OnBeforePrint");
    // Objects placed on the page outside any band appear on every page at their place.
    drawChildren(*m_page, m_originX, m_originY, m_printWidth, m_printHeight);
    // Overlays are drawn at their own Top within the print area, with their own height.
    for (auto* overlay : m_tree.overlays) {
        drawChildren(*overlay, m_originX, m_originY + overlay->top(), m_printWidth,
                     overlay->height());
    }
    // The footers are measured before any band of the page is placed, so bodyBottom is known for
    // the whole page. The column footer is measured in a plain column frame and the page footer
    // across the page, and the frame in use is restored afterwards.
    const auto kept = std::exchange(m_frame, Frame{});
    m_columnFooterRoom = m_tree.columnFooter ? footerRoom(*m_tree.columnFooter) : 0.0;
    m_frame.across = true;
    m_pageFooterRoom = m_tree.pageFooter ? footerRoom(*m_tree.pageFooter) : 0.0;
    m_frame = kept;
}

double ReportPreparer::footerRoom(ReportObject& footer) {
    // Without a measurer, or for a band that does not stretch, the room is just the designed
    // height.
    if (m_measure == nullptr || !bandStretches(footer)) {
        return footer.height();
    }
    // Its texts at the foot of the page are not known yet (page totals, the page number): what
    // they show when the page starts stands for them. A text that cannot be worked out yet (a
    // total divided by a count still 0) keeps the designed height; the foot says what fails.
    m_trialDrawing = true;
    std::vector<DrawnView> views;
    try {
        views = drawnViewsOf(footer);
    } catch (const script::RunStoppedError&) {
        m_trialDrawing = false;
        throw;
    } catch (const script::ScriptError&) {
        m_trialDrawing = false;
        return footer.height();
    }
    m_trialDrawing = false;
    return grownHeight(footer, views);
}

void ReportPreparer::placeFooterAt(ReportObject& footer, double bottom) {
    // The views are drawn relative to the band and then moved so that the band's grown bottom sits
    // at the given y; for example, a bottom of 1000 with a grown height of 40 puts the band's top
    // at originY + 960.
    auto views = drawnViewsOf(footer);
    const double height = grownHeight(footer, views);
    auto& page = m_pages.back().items;
    for (auto& view : views) {
        moveDown(view.item, m_originY + bottom - height);
        moveRight(view.item, frameLeft());
        page.push_back(std::move(view.item));
    }
}

bool ReportPreparer::pageBandPrints(const ReportObject& band) const {
    // Page bands are left out only on the first page, and only when PrintOnFirstPage is False.
    return m_position.page != 1 || band.boolean(u"PrintOnFirstPage", true);
}

void ReportPreparer::finishPage(bool lastPage) {
    // m_pageOpen stops a second finish of the same page from placing its footers twice.
    if (!m_pageOpen) {
        return;
    }
    if (auto* footer = m_tree.pageFooter;
        footer && pageBandPrints(*footer) &&
        (!lastPage || footer->boolean(u"PrintOnLastPage", true))) {
        raise(*footer, u"OnBeforePrint");
        if (footer->visible()) {
            // The page footer spans the whole print width, whatever column is current.
            const auto kept = std::exchange(m_frame, acrossThePage());
            placeFooterAt(*footer, m_printHeight);
            m_frame = kept;
            raise(*footer, u"OnAfterPrint");
        }
    }
    // The last column's footer is placed even on pages without a page footer.
    finishColumn();
    m_pageOpen = false;
}

void ReportPreparer::finishColumn() {
    auto* columnFooter = m_tree.columnFooter;
    if (!columnFooter) {
        return;
    }
    raise(*columnFooter, u"OnBeforePrint");
    if (columnFooter->visible()) {
        const auto kept = std::exchange(m_frame, Frame{});
        // The column footer ends where the room kept for the page footer begins.
        placeFooterAt(*columnFooter, m_printHeight - m_pageFooterRoom);
        m_frame = kept;
        raise(*columnFooter, u"OnAfterPrint");
    }
}

void ReportPreparer::breakPage() {
    // A new page is started only from the last column; otherwise the bands go on in the next
    // column.
    if (m_columns.onLast()) {
        newPage();
    } else {
        nextColumn();
    }
}

void ReportPreparer::breakBefore(const ReportObject& band) {
    // StartNewPage always starts a new page, even when columns are left on this one.
    if (band.boolean(u"StartNewPage", false)) {
        newPage();
    } else {
        breakPage();
    }
}

void ReportPreparer::newPage() {
    // finishPage is called with false here, so a page footer with PrintOnLastPage False still
    // prints on this sheet.
    finishPage(false);
    startPage();
    placePageHeaders();
}

void ReportPreparer::nextColumn() {
    finishColumn();
    m_columns.toNext();
    // The next column starts at m_columnsTop, just below the page header, not at the top of the
    // page.
    m_cursor = m_columnsTop;
    // A column footer totals its column.
    for (auto* band : {m_tree.columnHeader, m_tree.columnFooter}) {
        if (band) {
            m_totals.resetScope(*band);
        }
    }
    startColumn();
}

void ReportPreparer::placePageHeaders() {
    if (m_tree.pageHeader && pageBandPrints(*m_tree.pageHeader)) {
        // The page header spans the whole print width, and the columns start below it.
        const auto kept = std::exchange(m_frame, acrossThePage());
        placeBand(*m_tree.pageHeader);
        m_frame = kept;
    }
    m_columnsTop = m_cursor;
    startColumn();
}

void ReportPreparer::startColumn() {
    if (m_tree.columnHeader) {
        const auto kept = std::exchange(m_frame, Frame{});
        placeBand(*m_tree.columnHeader);
        m_frame = kept;
    }
    reprintHeaders();
    // The body starts below the column header and the reprinted headers, so breaksBefore cannot
    // push the first band off an otherwise empty column.
    m_bodyTop = m_cursor;
}

void ReportPreparer::reprintHeaders() {
    // Headers whose rows go on to this page come again, without starting their totals again;
    // a subreport's headers in the subreport's box.
    m_reprinting = true;  // they stay on this page whatever their height
    const auto kept = m_frame;
    // The loop walks a copy of the list, so changes made to m_reprinted while the headers are
    // placed do not disturb it.
    for (auto* header : std::vector<ReportObject*>(m_reprinted)) {
        m_frame = Frame{};
        // A header of this report page goes in a plain column frame; a subreport's header keeps
        // the current frame's inset.
        if (header->parent() != m_page) {
            m_frame.insetLeft = kept.insetLeft;
            m_frame.insetWidth = kept.insetWidth;
        }
        placeBand(*header);
    }
    m_frame = kept;
    m_reprinting = false;
}

double ReportPreparer::frameLeft() const {
    // Across-the-page bands start at the left margin; all others start at the column's left plus
    // the inset and the row shift.
    if (m_frame.across) {
        return m_originX;
    }
    return m_originX + m_columns.left() + m_frame.insetLeft + m_frame.rowShift;
}

double ReportPreparer::frameWidth() const {
    // Widths are taken in this order: the whole print width for across-the-page bands, then the
    // row width, then the inset width, then the column width.
    if (m_frame.across) {
        return m_printWidth;
    }
    if (m_frame.rowWidth) {
        return *m_frame.rowWidth;
    }
    return m_frame.insetWidth ? *m_frame.insetWidth : m_columns.width();
}

double ReportPreparer::heightWithChildren(const ReportObject& band) const {
    double height = band.height();
    int depth = 0;
    // The chain of child bands is followed for at most 64 links, so a chain that loops back cannot
    // run forever; for example, a band of 20 with children of 10 and 5 gives 35.
    for (auto* child = BandTree::childOf(band); child && depth < 64;
         child = BandTree::childOf(*child), ++depth) {
        height += child->height();
    }
    return height;
}

bool ReportPreparer::placeBand(ReportObject& band, const std::function<void()>& beforeDraw) {
    // OnBeforePrint runs before the visibility test, so a handler can hide the band; a hidden band
    // places neither its subreports nor its child band.
    raise(band, u"OnBeforePrint");
    if (!band.visible()) {
        return false;
    }
    if (m_measure != nullptr && bandStretches(band)) {
        placeDrawnBand(band, beforeDraw);
    } else {
        placeFixedBand(band, beforeDraw);
    }
    // The top is saved because placing the child band changes m_lastBandTop; it is restored
    // afterwards so the caller sees this band's own top.
    const double top = m_lastBandTop;
    placeSubreports(band, top);
    raise(band, u"OnAfterPrint");
    // The child band follows directly below, with nesting capped at 64 levels.
    if (auto* child = BandTree::childOf(band); child && m_childDepth < 64) {
        ++m_childDepth;
        placeBand(*child);
        --m_childDepth;
    }
    m_lastBandTop = top;
    return true;
}

bool ReportPreparer::keptOnPage(const ReportObject& band) const {
    // Reprinted headers and the page and column headers are never moved on or split.
    return m_reprinting || &band == m_tree.pageHeader || &band == m_tree.columnHeader;
}

bool ReportPreparer::breaksBefore(const ReportObject& band, double needed) const {
    // A band at the top of an empty body never breaks, otherwise a band taller than the page would
    // start new pages forever.
    return !keptOnPage(band) && m_cursor > m_bodyTop &&
           (band.boolean(u"StartNewPage", false) || m_cursor + needed > bodyBottom());
}

bool ReportPreparer::splitsHere(const ReportObject& band, double height) const {
    // StartNewPage takes precedence over AllowSplit.
    return band.boolean(u"AllowSplit", false) && !band.boolean(u"StartNewPage", false) &&
           m_cursor + height > bodyBottom();
}

void ReportPreparer::placeFixedBand(ReportObject& band, const std::function<void()>& beforeDraw) {
    const double needed =
        band.boolean(u"KeepTogether", false) ? heightWithChildren(band) : band.height();
    if (!splitsHere(band, band.height()) && breaksBefore(band, needed)) {
        breakBefore(band);
    }
    // This still holds after any break when the band may split here, or when it is taller than an
    // empty body.
    if (!keptOnPage(band) && m_cursor + band.height() > bodyBottom()) {
        // Split here, or taller than an empty page: placed whole, its lower part would be lost
        // past the page's foot, so it is split over as many pages as it takes.
        placeDrawnBand(band, beforeDraw);
        return;
    }
    // The row is counted only after the break decision, so it is totalled on the page where it
    // lands.
    if (beforeDraw) {
        beforeDraw();
    }
    m_lastBandTop = m_cursor;
    // These views go straight onto the current page at absolute coordinates.
    drawChildren(band, frameLeft(), m_originY + m_cursor, frameWidth(), band.height());
    m_cursor += band.height();
}

// Drawn from the band's top left corner: placed, the views go where the band goes, also when it
// moves on to another column.
std::vector<DrawnView> ReportPreparer::drawnViewsOf(ReportObject& band) {
    std::vector<DrawnView> views;
    // While m_drawing is set, addItem collects the views here instead of putting them on the page;
    // it is cleared again even when drawing throws.
    m_drawing = &views;
    try {
        drawChildren(band, 0, 0, frameWidth(), band.height());
    } catch (...) {
        m_drawing = nullptr;
        throw;
    }
    m_drawing = nullptr;
    return views;
}

void ReportPreparer::putOnPage(std::vector<PreparedItem> items) {
    // The views were drawn relative to the band, so they are moved to the cursor and the frame's
    // left edge.
    auto& page = m_pages.back().items;
    for (auto& item : items) {
        moveDown(item, m_originY + m_cursor);
        moveRight(item, frameLeft());
        page.push_back(std::move(item));
    }
}

// A growing band's height is known only once its views are drawn and grown. Its row was counted
// by then: where the band then goes whole to a new page, the totals go back to before the row
// and count it again on the new page, so each page's totals hold the rows printed on it. A band
// split over pages counts its row on the page where it starts.
void ReportPreparer::placeDrawnBand(ReportObject& band, const std::function<void()>& beforeDraw) {
    // The totals are saved only when this run counts a row, so that a move to a new page can undo
    // the count.
    const AggregateTotals beforeRow = beforeDraw ? m_totals : AggregateTotals{};
    if (beforeDraw) {
        beforeDraw();
    }
    auto views = drawnViewsOf(band);
    double height = grownHeight(band, views);
    // For example, a band designed at 20 that grows to 50, with a child band of 10, needs 30 - 20
    // + 50 = 60.
    const double needed = band.boolean(u"KeepTogether", false)
                              ? heightWithChildren(band) - band.height() + height
                              : height;
    // A band that shows the page number is drawn again after it moves to another page, so the
    // number shown is correct; a move to another column keeps the views.
    const bool redrawn = showsPageNumber(band);
    const auto moveOn = [&] {
        if (beforeDraw) {
            m_totals = beforeRow;
        }
        const auto page = m_position.page;
        breakBefore(band);
        if (beforeDraw) {
            beforeDraw();
        }
        // Views are redrawn only when the page number changed, not when the band only moved to
        // another column.
        if (redrawn && page != m_position.page) {
            views = drawnViewsOf(band);
            height = grownHeight(band, views);
        }
    };
    if (!splitsHere(band, height) && breaksBefore(band, needed)) {
        moveOn();
    }
    placeOverPages(band, views, height, moveOn);
}

double ReportPreparer::grownHeight(const ReportObject& band, std::vector<DrawnView>& views) const {
    return m_measure != nullptr && bandStretches(band)
               ? stretchBand(views, band.height(), *m_measure)
               : band.height();
}

void ReportPreparer::placeOverPages(const ReportObject& band, std::vector<DrawnView>& views,
                                    double& height, const std::function<void()>& moveOn) {
    while (!keptOnPage(band) && m_cursor + height > bodyBottom()) {
        // The last argument tells cutBand whether the body is still empty. When no cut is made,
        // the whole band moves on.
        auto cut =
            cutBand(views, height, bodyBottom() - m_cursor, m_measure, m_cursor <= m_bodyTop);
        if (!cut) {
            moveOn();
            continue;
        }
        putOnPage(std::move(cut->kept));
        if (cut->rest.empty()) {
            // The cursor is put at the body's foot, so the next band starts on the next column or
            // page.
            m_cursor = bodyBottom();
            return;
        }
        breakPage();
        // The rest of the band continues at the top of the new column or page.
        views = std::move(cut->rest);
        height = cut->restHeight;
    }
    std::vector<PreparedItem> items;
    for (auto& view : views) {
        items.push_back(std::move(view.item));
    }
    // The band's top is where its last part lands, which is where its subreports are placed.
    m_lastBandTop = m_cursor;
    putOnPage(std::move(items));
    m_cursor += height;
}

std::unique_ptr<ReportPreparer::BandRows> ReportPreparer::rowsOf(const DataBandNode& node) {
    auto& band = *node.band;
    auto rows = std::make_unique<BandRows>();
    const auto name = dataSetNameOf(band);
    if (name.empty()) {
        // A band without a data set repeats RowCount times, and a negative count is treated as 0.
        auto count = std::max<long long>(band.integer(u"RowCount", 0), 0);
        rows->owned = std::make_unique<CountedRows>(static_cast<std::size_t>(count));
        rows->set = rows->owned.get();
    } else {
        rows->opened = &m_host.openDataSet(name, band);
        rows->set = rows->opened;
    }
    RowSelection selection;
    selection.sort = sortKeysOf(band, *rows->set);
    // A set that cannot seek is copied into a table before it is sorted.
    if (!selection.sort.empty() && !rows->set->canSeek()) {
        rows->owned = std::make_unique<TableDataSet>(TableDataSet::copyOf(*rows->set));
        rows->set = rows->owned.get();
    }
    if (!name.empty()) {
        // The walked set, which may be the sorted copy, is shown under the band's set name, so
        // expressions read the rows in the order they are printed.
        m_host.showDataSet(name, *rows->set);
    }
    if (auto filter = band.attribute(u"Filter"); !trimmed(filter).empty()) {
        // The filter text is captured by value, while the band is captured by reference, so the
        // walk must not outlive the band. A blank filter means no filter.
        selection.filter = [this, &band, filter] {
            return m_host.evaluate(filter, band).toBoolean();
        };
    }
    selection.groupLevels = node.groups.size();
    // Each group level is tested by evaluating its header's Condition against the current row.
    selection.condition = [this, &node](std::size_t level) {
        return conditionOf(*node.groups[level].header);
    };
    rows->walk.emplace(*rows->set, std::move(selection));
    return rows;
}

std::vector<SortKey> ReportPreparer::sortKeysOf(ReportObject& band, const DataSet& set) {
    std::vector<SortKey> keys;
    auto text = band.attribute(u"Sort");
    std::size_t start = 0;
    // Keys are separated by ";" or ",". An item may end in ASC or DESC, in any ASCII case, and may
    // be wrapped in double quotes; for example, "Name" DESC, City sorts by Name descending, then
    // by City.
    while (start < text.size()) {
        auto end = text.find_first_of(u";,", start);
        if (end == std::u16string::npos) {
            end = text.size();
        }
        auto item = trimmed(std::u16string_view(text).substr(start, end - start));
        start = end + 1;
        if (item.empty()) {
            continue;
        }
        SortKey key;
        if (auto blank = item.find_last_of(u' '); blank != std::u16string_view::npos) {
            auto order = item.substr(blank + 1);
            if (sameObjectName(order, u"DESC") || sameObjectName(order, u"ASC")) {
                key.descending = sameObjectName(order, u"DESC");
                item = trimmed(item.substr(0, blank));
            }
        }
        // Quotes are stripped only when something lies between them.
        if (item.size() > 2 && item.front() == u'"' && item.back() == u'"') {
            item = item.substr(1, item.size() - 2);
        }
        auto field = set.fieldIndex(item);
        // The field is looked up in the walked set, and an unknown field is reported to the host
        // together with the set's name.
        if (!field) {
            m_host.fail(band, "Sort: the data set " + platform::utf16ToUtf8(dataSetNameOf(band)) +
                                  " has no field " + platform::utf16ToUtf8(item));
        }
        key.field = *field;
        keys.push_back(key);
    }
    return keys;
}

script::Value ReportPreparer::conditionOf(ReportObject& groupHeader) {
    const auto text = groupHeader.attribute(u"Condition");
    auto condition = trimmed(text);
    // One pair of enclosing brackets is removed, so "[Customer.City]" is evaluated as
    // Customer.City.
    if (condition.size() >= 2 && condition.front() == u'[' && condition.back() == u']') {
        condition = trimmed(condition.substr(1, condition.size() - 2));
    }
    if (condition.empty()) {
        // An empty condition gives an unassigned value, without evaluating anything.
        return script::Value();
    }
    return m_host.evaluate(condition, groupHeader);
}

void ReportPreparer::resetTotalsOf(const DataBandNode& node) {
    for (auto* band : {node.band, node.header, node.footer}) {
        if (band) {
            m_totals.resetScope(*band);
            // The chain of child bands is reset as well; it stops when it comes back to the
            // starting band.
            for (auto* child = BandTree::childOf(*band); child; child = BandTree::childOf(*child)) {
                m_totals.resetScope(*child);
                if (child == band) {
                    break;
                }
            }
        }
    }
}

void ReportPreparer::printDataBand(const DataBandNode& node) {
    auto rows = rowsOf(node);
    // A sorted copy goes with this run of the band: later reads of the set's fields (a summary
    // naming the set) find the set itself again.
    struct ShowOpenedSet {
        PreparationHost& host;
        const BandRows& rows;
        std::u16string name;
        ~ShowOpenedSet() {
            // The destructor restores the opened set also when printing throws, but only when a
            // copy was shown in its place.
            if (rows.owned && rows.opened) {
                host.showDataSet(name, *rows.opened);
            }
        }
    } showOpened{m_host, *rows, dataSetNameOf(*node.band)};
    auto& walk = *rows->walk;
    // With no rows, the data band itself is never placed, and its totals are not reset.
    if (!walk.start()) {
        if (node.band->boolean(u"PrintIfDetailEmpty", false)) {
            for (auto* band : {node.header, node.footer}) {
                if (band) {
                    placeBand(*band);
                }
            }
        }
        return;
    }
    resetTotalsOf(node);
    // Headers this run adds to the reprint list are removed when the run ends, so they are not
    // reprinted after their rows.
    const auto reprintedBefore = m_reprinted.size();
    if (node.header) {
        // The header moves on together with its first row when the two do not fit.
        keepWithFirstRow(*node.header, *node.band);
        placeBand(*node.header);
        if (node.header->boolean(u"ReprintOnNewPage", false)) {
            m_reprinted.push_back(node.header);
        }
    }
    int line = 0;
    do {
        // Groups start from the first level the walk reports as changed down to the innermost
        // level, so an outer change also restarts every inner group.
        for (auto level = walk.groupStart(); level < node.groups.size(); ++level) {
            startGroup(node, level, *rows);
        }
        // Rows are numbered from 1, and the count is checked before it is incremented, so it
        // cannot overflow.
        if (line == std::numeric_limits<int>::max()) {
            m_host.fail(*node.band, "the band has more rows than it can number");
        }
        printRow(node, *rows, ++line);
        // Groups end from the innermost level outward, down to the level reported by
        // groupEndAfterCurrent().
        for (auto level = node.groups.size(); level-- > walk.groupEndAfterCurrent();) {
            endGroup(node, level);
        }
    } while (walk.advance());
    m_reprinted.resize(reprintedBefore);
    // The line number is set back to 0 before the footer, so Line outside the rows shows 0.
    m_position.line = 0;
    m_host.setPosition(m_position);
    if (node.footer) {
        placeBand(*node.footer);
    }
}

void ReportPreparer::printRow(const DataBandNode& node, BandRows& rows, int line) {
    auto& band = *node.band;
    m_host.checkStop();
    // OnAfterData runs before the row's line number is set, so the handler still sees the previous
    // value.
    raise(band, u"OnAfterData");
    m_position.line = line;
    m_host.setPosition(m_position);
    auto evaluate = [&](std::u16string_view expression) {
        return m_host.evaluate(expression, band);
    };
    // A row that is shown is counted as it is drawn, and a row that is not shown is still counted,
    // flagged as not shown.
    bool shown = placeRow(band, [&] { m_totals.addRow(band, true, evaluate); });
    if (!shown) {
        m_totals.addRow(band, false, evaluate);
    }
    for (const auto& detail : node.details) {
        printDataBand(*detail);
        // Detail bands set their own line numbers, so the master row's line number is restored
        // after each one.
        m_position.line = line;
        m_host.setPosition(m_position);
    }
    if (auto name = dataSetNameOf(band); !name.empty() && !node.details.empty()) {
        m_host.showDataSet(name, *rows.set);  // a detail over the same set showed its own rows
    }
}

void ReportPreparer::startGroup(const DataBandNode& node, std::size_t level, const BandRows& rows) {
    auto& header = *node.groups[level].header;
    // Totals for the group's header and footer restart with each group.
    m_totals.resetScope(header);
    if (auto* footer = node.groups[level].footer) {
        m_totals.resetScope(*footer);
    }
    if (header.boolean(u"KeepTogether", false)) {
        // The group moves whole to the next page when it fits on an empty one.
        const auto footerHeight =
            node.groups[level].footer ? node.groups[level].footer->height() : 0.0;
        // The group's size is estimated from designed heights; for example, a header and footer of
        // 20 each with 5 rows of 30 gives 190.
        const auto height =
            header.height() + footerHeight +
            static_cast<double>(rows.walk->rowsLeftInGroup(level)) * heightWithChildren(*node.band);
        // The group moves on only when the body is not empty, the group does not fit in what is
        // left, and it would fit on an empty body.
        if (m_cursor > m_bodyTop && m_cursor + height > bodyBottom() &&
            m_bodyTop + height <= bodyBottom()) {
            breakPage();
        }
    }
    keepWithFirstRow(header, *node.band);
    placeBand(header);
    if (header.boolean(u"ReprintOnNewPage", false)) {
        m_reprinted.push_back(&header);
    }
}

void ReportPreparer::keepWithFirstRow(const ReportObject& header, const ReportObject& dataBand) {
    // A header is not left alone at the foot of a page: it moves on with the first row.
    if (m_cursor > m_bodyTop && m_cursor + header.height() + dataBand.height() > bodyBottom()) {
        breakPage();
    }
}

double ReportPreparer::bodyBottom() const {
    // For example, a print height of 1000 with 40 kept for the page footer and 20 for the column
    // footer leaves a body ending at 940.
    return m_printHeight - m_pageFooterRoom - m_columnFooterRoom;
}

void ReportPreparer::endGroup(const DataBandNode& node, std::size_t level) {
    auto& header = *node.groups[level].header;
    // The ended header and every header pushed after it, which belong to its inner groups, are
    // removed from the reprint list before the footer is placed, so a break caused by the footer
    // does not reprint them.
    if (auto found = std::find(m_reprinted.begin(), m_reprinted.end(), &header);
        found != m_reprinted.end()) {
        m_reprinted.erase(found, m_reprinted.end());
    }
    if (auto* footer = node.groups[level].footer) {
        placeBand(*footer);
    }
}

void ReportPreparer::drawChildren(ReportObject& container, double originX, double originY,
                                  double width, double height) {
    for (const auto& c : container.children()) {
        // Only views are drawn; nested bands and other children are skipped.
        if (c->isView()) {
            drawView(*c, originX, originY, width, height);
        }
    }
}

PixelRect ReportPreparer::placedRect(const ReportObject& view, double originX, double originY,
                                     double width, double height) const {
    // With baWidth and baClient the view fills the container's width, and baClient fills its
    // height as well. baRight and baCenter use the view's own width; for example, in a width of
    // 700 a view of width 100 goes to 600 with baRight and to 300 with baCenter.
    PixelRect r{view.left(), view.top(), view.width(), view.height()};
    auto align = view.attribute(u"Align", u"baNone");
    if (align == u"baWidth" || align == u"baClient") {
        r.left = 0;
        r.width = width;
    }
    if (align == u"baClient") {
        r.top = 0;
        r.height = height;
    } else if (align == u"baLeft") {
        r.left = 0;
    } else if (align == u"baRight") {
        r.left = width - r.width;
    } else if (align == u"baCenter") {
        r.left = (width - r.width) / 2;
    } else if (align == u"baBottom") {
        r.top = height - r.height;
    }
    r.left += originX;
    r.top += originY;
    return r;
}

void ReportPreparer::drawView(ReportObject& view, double originX, double originY, double width,
                              double height) {
    // The handler runs before the visibility test and before the view's position is worked out, so
    // changes it makes to the view apply to this drawing.
    raise(view, u"OnBeforePrint");
    if (!view.visible()) {
        return;
    }
    auto rect = placedRect(view, originX, originY, width, height);
    switch (view.kind()) {
        case ObjectKind::Memo:
        case ObjectKind::SysMemo:
            addMemo(view, rect);
            break;
        case ObjectKind::Line:
            addLine(view, rect);
            break;
        case ObjectKind::Shape:
            addShape(view, rect);
            break;
        case ObjectKind::Picture:
            addPicture(view, rect);
            break;
        case ObjectKind::Barcode:
            addBarcode(view, rect);
            break;
        case ObjectKind::CheckBox:
            addCheckBox(view, rect);
            break;
        case ObjectKind::RichText:
            addItem(view,
                    richViewText(view, rect, {styleItem(m_document, view), m_page},
                                 [&](std::u16string_view text) { return expand(view, text); }));
            break;
        // Other kinds of view draw nothing but still have their events raised.
        default:
            break;
    }
    raise(view, u"OnAfterPrint");
}

void ReportPreparer::addMemo(ReportObject& view, const PixelRect& rect) {
    StyleSources sources{styleItem(m_document, view), m_page};
    PreparedText item;
    item.rect = rect;
    // The digits are converted after expansion, so expression results get Persian digits too.
    item.text = expand(view, view.attribute(u"Text"), &item.shown);
    if (view.boolean(u"PersianDigits", false)) {
        toPersianDigits(item.text);
    }
    item.font = fontOf(view, sources);
    item.frame = frameOf(view, sources);
    item.fill = fillOf(view, sources);
    item.hAlign = hAlignOf(view);
    item.vAlign = vAlignOf(view);
    // WordWrap is on by default; the text gaps are 2 horizontally and 1 vertically unless set.
    item.wordWrap = view.boolean(u"WordWrap", true);
    item.rightToLeft = view.boolean(u"RTLReading", false);
    item.gapX = view.number(u"GapX", 2);
    item.gapY = view.number(u"GapY", 1);
    item.objectName = view.name();
    // The memo is added only when applyHighlight returns true.
    if (applyHighlight(item, view, m_host)) {
        addItem(view, std::move(item));
    }
}

void ReportPreparer::addItem(const ReportObject& view, PreparedItem item) {
    if (m_drawing != nullptr) {
        // While a band is drawn into a list, each item is wrapped by growingOf so that the band's
        // stretching can grow it.
        m_drawing->push_back(growingOf(view, std::move(item)));
    } else {
        m_pages.back().items.push_back(std::move(item));
    }
}

void ReportPreparer::addLine(const ReportObject& view, const PixelRect& rect) {
    PreparedLine line;
    line.x1 = rect.left;
    line.y1 = rect.top;
    bool diagonal = view.boolean(u"Diagonal", false);
    // A line that is not diagonal is horizontal when it has a width and vertical when its width is
    // 0; for example, a width of 100 and a height of 5 gives a line from (left, top) to (left +
    // 100, top).
    line.x2 = rect.left + (diagonal || rect.width != 0 ? rect.width : 0);
    line.y2 = rect.top + (diagonal || rect.width == 0 ? rect.height : 0);
    line.width = view.number(u"Frame.Width", 1);
    // A colour that colorFromValue cannot convert becomes the default Rgb.
    line.color = colorFromValue(view.integer(u"Frame.Color", 0)).value_or(Rgb{});
    addItem(view, line);
}

void ReportPreparer::addShape(const ReportObject& view, const PixelRect& rect) {
    StyleSources sources{styleItem(m_document, view), m_page};
    PreparedShape shape;
    shape.rect = rect;
    shape.kind = shapeKindOf(view);
    shape.fill = fillOf(view, sources);
    shape.frameWidth = view.number(u"Frame.Width", 1);
    shape.frameColor = colorFromValue(view.integer(u"Frame.Color", 0)).value_or(Rgb{});
    addItem(view, shape);
}

void ReportPreparer::addPicture(const ReportObject& view, const PixelRect& rect) {
    PreparedPicture picture;
    picture.rect = rect;
    picture.imageBytes = pictureBytesFromPropData(view.attribute(u"Picture.PropData"));
    // Pictures are stretched and keep their aspect ratio unless told otherwise.
    picture.stretch = view.boolean(u"Stretched", true);
    picture.center = view.boolean(u"Center", false);
    picture.keepAspect = view.boolean(u"KeepAspectRatio", true);
    addItem(view, std::move(picture));
}

void ReportPreparer::addBarcode(ReportObject& view, const PixelRect& rect) {
    const auto expression = dataExpressionOf(view);
    // A data expression takes precedence over the memo-style Text.
    const auto data = expression.empty() ? expand(view, view.attribute(u"Text"))
                                         : m_host.evaluate(expression, view).toText();
    StyleSources sources{styleItem(m_document, view), m_page};
    for (auto& item : barcodeViewItems(view, rect, sources, data, m_host)) {
        addItem(view, std::move(item));
    }
}

void ReportPreparer::addCheckBox(ReportObject& view, const PixelRect& rect) {
    const auto expression = dataExpressionOf(view);
    // Without a data expression, the box shows its Checked property, which is checked by default.
    const bool checked = expression.empty() ? view.boolean(u"Checked", true)
                                            : m_host.evaluate(expression, view).toBoolean();
    StyleSources sources{styleItem(m_document, view), m_page};
    for (auto& item : checkBoxViewItems(view, rect, sources, checked)) {
        addItem(view, std::move(item));
    }
}

std::u16string ReportPreparer::expand(ReportObject& view, std::u16string_view text,
                                      ShownValue* shown) {
    // With AllowExpressions False, the text is shown exactly as written.
    if (!view.boolean(u"AllowExpressions", true)) {
        return std::u16string(text);
    }
    auto [open, close] = expressionDelimiters(view.attribute(u"ExpressionDelimiters"));
    int expressions = 0;
    std::u16string lastText;
    ShownValue lastShown;
    auto expanded = expandMemoText(text, open, close, [&](std::u16string_view expression) {
        ++expressions;
        // System variables are tried first, so Date, Page and the others are never evaluated by
        // the script.
        lastText = systemVariable(trimmed(expression));
        lastShown = {};
        if (const auto when = systemDateTime(trimmed(expression)); !when.isUnassigned()) {
            lastShown = {ShownKind::DateTime, when.toDateTime()};
            // Date and Time are formatted through the host only when the view's display format is
            // fkDateTime; otherwise their captured text is shown.
            if (view.attribute(u"DisplayFormat.Kind") == u"fkDateTime") {
                lastText = m_host.formatValue(when, view);
            }
        } else if (lastText.empty()) {
            std::tie(lastText, lastShown) =
                m_host.expressionShown(withTotals(view, expression), view);
        }
        return lastText;
    });
    // Only a memo that is its one expression shows that expression's value.
    if (shown != nullptr && expressions == 1 && expanded == lastText) {
        *shown = lastShown;
    }
    return expanded;
}

const std::u16string& ReportPreparer::withTotals(ReportObject& view,
                                                 std::u16string_view expression) {
    auto key = std::pair{static_cast<const ReportObject*>(&view), std::u16string(expression)};
    // The cache is keyed by view and expression, so each aggregate call registers its total only
    // once, even though registerTotals rewrites every expression before the page is drawn.
    if (auto known = m_rewritten.find(key); known != m_rewritten.end()) {
        return known->second;
    }
    const ReportObject* scope = nullptr;
    // Views inside a band total in the scope of that band; views outside any band have no scope.
    if (auto* parent = view.parent(); parent && parent->kind() == ObjectKind::Band) {
        scope = BandTree::scopeBandOf(*parent);
    }
    auto rewritten = replaceAggregateCalls(expression, [&](const AggregateCall& call) {
        const auto* dataBand = dataBandOf(call, scope);
        if (!dataBand && !call.bandName.empty()) {
            m_host.fail(view, "an aggregate names " + platform::utf16ToUtf8(call.bandName) +
                                  ", which is not a data band");
        }
        if (!dataBand) {
            m_host.fail(view, "an aggregate names no data band, and the page has none");
        }
        // Each aggregate call is replaced by "<" + the name of its registered total + ">".
        return u"<" + m_totals.add(call, *dataBand, scope) + u">";
    });
    return m_rewritten.emplace(std::move(key), std::move(rewritten)).first->second;
}

const ReportObject* ReportPreparer::dataBandOf(const AggregateCall& call,
                                               const ReportObject* scope) const {
    // A named band is looked up anywhere in the document and must be a master or detail data band.
    if (!call.bandName.empty()) {
        const auto* band = m_document.findObject(call.bandName);
        const bool dataBand = band && (band->bandKind() == BandKind::MasterData ||
                                       band->bandKind() == BandKind::DetailData);
        return dataBand ? band : nullptr;
    }
    // Without a band name, the data band of the node the scope belongs to is used, and failing
    // that the page's first master band; a page without masters gives null.
    if (auto node = m_nodeOfBand.find(scope); node != m_nodeOfBand.end()) {
        return node->second->band;
    }
    return m_tree.masters.empty() ? nullptr : m_tree.masters.front()->band;
}

void ReportPreparer::registerTotals(ReportObject& page) {
    forEachMemoExpression(page, [this](ReportObject& memo, std::u16string_view expression) {
        withTotals(memo, expression);
    });
    registerScriptTotals(page);
}

void ReportPreparer::registerScriptTotals(ReportObject& page) {
    // Nothing is registered when the script makes no aggregate calls.
    const auto calls = m_host.scriptAggregateCalls();
    if (calls.empty()) {
        return;
    }
    // The band whose event runs the call is known only then: every band of the page (and the
    // page itself, for its own events and its views outside bands) keeps a total for each.
    std::vector<const ReportObject*> scopes{&page};
    for (const auto& child : page.children()) {
        if (child->kind() != ObjectKind::Band) {
            continue;
        }
        const auto* scope = BandTree::scopeBandOf(*child);
        // Each scope is kept only once, even when several bands share it.
        if (std::find(scopes.begin(), scopes.end(), scope) == scopes.end()) {
            scopes.push_back(scope);
        }
    }
    for (const auto* scope : scopes) {
        for (std::size_t i = 0; i < calls.size(); ++i) {
            // A call whose page has no data band to total finds no total: it says so when run.
            if (const auto* dataBand = dataBandOf(calls[i], scope == &page ? nullptr : scope)) {
                m_totals.addForScript(i, calls[i], *dataBand, *scope);
            }
        }
    }
}

script::Value ReportPreparer::systemDateTime(std::u16string_view name) const {
    // Only Date and Time give date-time values, taken from the moment captured at construction;
    // for every other name the value is unassigned.
    if (sameObjectName(name, u"Date")) {
        return script::Value::dateTime(script::dateOnly(m_now));
    }
    if (sameObjectName(name, u"Time")) {
        return script::Value::dateTime(script::timeOnly(m_now));
    }
    return {};
}

std::u16string ReportPreparer::systemVariable(std::u16string_view name) const {
    if (sameObjectName(name, u"Date")) {
        return m_dateText;
    }
    if (sameObjectName(name, u"Time")) {
        return m_timeText;
    }
    // Page and Line are read when the text is drawn, and Line is 0 outside the rows of a data
    // band.
    if (sameObjectName(name, u"Page#") || sameObjectName(name, u"Page")) {
        return numberText(m_position.page);
    }
    if (sameObjectName(name, u"Line#") || sameObjectName(name, u"Line")) {
        return numberText(m_position.line);
    }
    if (sameObjectName(name, u"TotalPages#") || sameObjectName(name, u"TotalPages")) {
        // The page total is not known yet, so a mark is shown that fillInPageCount later replaces.
        return std::u16string(kTotalPagesMark);
    }
    // An unknown name gives empty text, which makes expand evaluate the expression instead.
    return {};
}

void ReportPreparer::raise(ReportObject& object, std::u16string_view event) {
    // No events run while footers are being measured.
    if (m_trialDrawing) {
        return;
    }
    const auto* procedure = object.findAttribute(event);
    // An empty handler name raises nothing.
    if (procedure && !procedure->empty()) {
        auto name = *procedure;  // the handler may change the object's properties
        m_host.raiseEvent(name, object);
    }
}

void ReportPreparer::fillInPageCount() {
    // For example, with 12 pages every mark in every text item becomes "12"; the search resumes
    // after the inserted digits.
    auto count = numberText(static_cast<int>(m_pages.size()));
    for (auto& page : m_pages) {
        for (auto& item : page.items) {
            auto* text = std::get_if<PreparedText>(&item);
            if (!text) {
                continue;
            }
            for (auto at = text->text.find(kTotalPagesMark); at != std::u16string::npos;
                 at = text->text.find(kTotalPagesMark, at + count.size())) {
                replaceText(*text, at, kTotalPagesMark.size(), count);
            }
        }
    }
}

}  // namespace tarn::engine
