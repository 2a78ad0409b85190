// Lays out a report's pages: page bands, data bands over their data sets' rows with groups,
// detail bands, child bands and totals, page breaks, page and band columns, subreports in their
// boxes, objects outside bands on every page, events and memo expressions through the
// PreparationHost. Dialog pages are skipped.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/data/RowWalk.h"
#include "engine/report/AggregateTotals.h"
#include "engine/report/BandStretch.h"
#include "engine/report/BandTree.h"
#include "engine/report/PageColumns.h"
#include "engine/report/PreparationHost.h"
#include "engine/report/PreparedPage.h"
#include "engine/report/ReportDocument.h"
#include "engine/report/TextMeasure.h"
#include "platform/Clock.h"

namespace tarn::engine {

// Stands for the page count until the last page is known; replaced in every text at the end.
inline constexpr std::u16string_view kTotalPagesMark = u"\uE000TotalPages\uE001";

class ReportPreparer {
public:
    ReportPreparer(ReportDocument& document, PreparationHost& host, const platform::Clock& clock);
    ~ReportPreparer();
    std::vector<PreparedPage> prepare();
    // More pages than this stop preparation with an error that names the limit.
    void setPageLimit(int pages) { m_pageLimit = pages; }
    // Where memos that grow learn their text's height; without one, nothing grows.
    void setTextMeasure(const TextMeasure* measure) { m_measure = measure; }

private:
    struct BandRows;

    void preparePage(ReportObject& page);
    void startPage();
    void finishPage(bool lastPage);
    // Goes on in the page's next column, or on a new page from the last one.
    void breakPage();
    // Goes on on a new page whatever column the rows are in (StartNewPage).
    void newPage();
    // A band that needs a new column or page before it: a new page when it asks for one.
    void breakBefore(const ReportObject& band);
    void nextColumn();
    // The column header at the top of the column, and the headers whose rows go on there.
    void startColumn();
    // The column footer at the foot of the column, as tall as it grows.
    void finishColumn();
    void reprintHeaders();
    // Draws a page or column footer with its foot at `bottom`, grown to its text.
    void placeFooterAt(ReportObject& footer, double bottom);
    // The height a page or column footer takes on this page: its designed height, or the height
    // its text grows to, drawn once without events when the page starts.
    double footerRoom(ReportObject& footer);
    bool pageBandPrints(const ReportObject& band) const;
    void placePageHeaders();
    // Places the band (and its child bands) at the cursor, breaking the page first when it does
    // not fit; beforeDraw runs after the break, once the band's page is known. False when the
    // band's OnBeforePrint left it hidden.
    bool placeBand(ReportObject& band, const std::function<void()>& beforeDraw = {});
    void placeFixedBand(ReportObject& band, const std::function<void()>& beforeDraw);
    // Draws the band's views, grows them, and places them, moving the band to the next page or
    // splitting it over pages where it does not fit.
    void placeDrawnBand(ReportObject& band, const std::function<void()>& beforeDraw);
    // Places the drawn band at the cursor, cutting it over pages while it does not fit; moveOn
    // breaks the page when nothing of it would stay on this one.
    void placeOverPages(const ReportObject& band, std::vector<DrawnView>& views, double& height,
                        const std::function<void()>& moveOn);
    double grownHeight(const ReportObject& band, std::vector<DrawnView>& views) const;
    // In RowsAndSubreports.cpp:
    // A data band's row, side by side with the rows before it when the band has Columns.
    bool placeRow(ReportObject& band, const std::function<void()>& beforeDraw);
    // The pages the band's subreports name, laid out in their boxes from the band's top.
    void placeSubreports(ReportObject& band, double bandTop);
    void printSubreportPage(ReportObject& page);
    void registerSubreportPages();
    // Where bands are drawn: the left edge from the paper's corner, and the width.
    double frameLeft() const;
    double frameWidth() const;
    std::vector<DrawnView> drawnViewsOf(ReportObject& band);
    // Puts items placed from a band's top on the page at the cursor.
    void putOnPage(std::vector<PreparedItem> items);
    // Page headers and the headers reprinted under them stay on their page whatever their height.
    bool keptOnPage(const ReportObject& band) const;
    // Whether the band, needing `needed` pixels, goes on a new page.
    bool breaksBefore(const ReportObject& band, double needed) const;
    // Whether the band, `height` pixels tall, is split at the foot of this page (AllowSplit)
    // rather than moved to the next.
    bool splitsHere(const ReportObject& band, double height) const;
    double heightWithChildren(const ReportObject& band) const;
    void keepWithFirstRow(const ReportObject& header, const ReportObject& dataBand);
    // The lowest a band may end on the page: above the page and column footers.
    double bodyBottom() const;
    void printDataBand(const DataBandNode& node);
    void printRow(const DataBandNode& node, BandRows& rows, int line);
    void startGroup(const DataBandNode& node, std::size_t level, const BandRows& rows);
    void endGroup(const DataBandNode& node, std::size_t level);
    std::unique_ptr<BandRows> rowsOf(const DataBandNode& node);
    std::vector<SortKey> sortKeysOf(ReportObject& band, const DataSet& set);
    script::Value conditionOf(ReportObject& groupHeader);
    void resetTotalsOf(const DataBandNode& node);
    void mapNodes(const DataBandNode& node);

    // Draws the views among the container's children (bands inside bands are not laid out).
    void drawChildren(ReportObject& container, double originX, double originY, double width,
                      double height);
    void drawView(ReportObject& view, double originX, double originY, double width, double height);
    PixelRect placedRect(const ReportObject& view, double originX, double originY, double width,
                         double height) const;
    void addMemo(ReportObject& view, const PixelRect& rect);
    void addLine(const ReportObject& view, const PixelRect& rect);
    void addShape(const ReportObject& view, const PixelRect& rect);
    void addPicture(const ReportObject& view, const PixelRect& rect);
    void addBarcode(ReportObject& view, const PixelRect& rect);
    void addCheckBox(ReportObject& view, const PixelRect& rect);
    // On the page, or among the views of a growing band while it is drawn.
    void addItem(const ReportObject& view, PreparedItem item);
    // The memo text with its expressions' values; `shown` gets the value of a memo that is one
    // expression alone.
    std::u16string expand(ReportObject& view, std::u16string_view text,
                          ShownValue* shown = nullptr);
    // The expression with its aggregate calls standing for totals kept from now on.
    const std::u16string& withTotals(ReportObject& view, std::u16string_view expression);
    void registerTotals(ReportObject& page);
    void registerScriptTotals(ReportObject& page);
    // The data band whose rows the call totals when it prints in scope (null: outside bands);
    // null when the call names none and the page has none.
    const ReportObject* dataBandOf(const AggregateCall& call, const ReportObject* scope) const;
    std::u16string systemVariable(std::u16string_view name) const;
    // [Date] and [Time] as values: a memo's DisplayFormat applies to them, and exports get
    // the date. Unassigned for the other system variables.
    script::Value systemDateTime(std::u16string_view name) const;
    void raise(ReportObject& object, std::u16string_view event);
    void fillInPageCount();

    ReportDocument& m_document;
    PreparationHost& m_host;
    std::u16string m_dateText;
    std::u16string m_timeText;
    double m_now = 0;  // the preparation's date and time, as scripts hold dates
    std::vector<PreparedPage> m_pages;
    AggregateTotals m_totals;
    std::map<std::pair<const ReportObject*, std::u16string>, std::u16string> m_rewritten;

    // The report page being laid out.
    ReportObject* m_page = nullptr;
    BandTree m_tree;
    std::map<const ReportObject*, const DataBandNode*> m_nodeOfBand;  // data, header, footer
    std::vector<ReportObject*> m_reprinted;  // headers drawn again at the top of each new page
    double m_originX = 0;                    // printable area in pixels from the paper's corner
    double m_originY = 0;
    double m_printWidth = 0;
    double m_printHeight = 0;
    double m_cursor = 0;   // next band's top, from the printable area's top
    double m_bodyTop = 0;  // the cursor below the page's headers: no break above it
    bool m_pageOpen = false;
    bool m_reprinting = false;  // headers are being drawn again at the top of a new page
    int m_childDepth = 0;
    int m_pageLimit = 100000;

    // Where bands go across: the page's columns, a subreport's box within them, a data band's
    // column within that.
    struct Frame {
        bool across = false;  // title, page header and footer span the printable width
        double insetLeft = 0;
        std::optional<double> insetWidth;
        double rowShift = 0;
        std::optional<double> rowWidth;
    };
    static Frame acrossThePage() {
        Frame frame;
        frame.across = true;
        return frame;
    }
    // The line of a data band's rows set side by side.
    struct RowLine {
        const ReportObject* band = nullptr;
        int column = -1;
        double top = 0;
        double bottom = 0;
        int page = 0;
        int pageColumn = 0;
    };
    PageColumns m_columns;
    Frame m_frame;
    std::optional<RowLine> m_rowLine;
    double m_columnsTop = 0;      // the cursor under the page header, where each column starts
    double m_pageFooterRoom = 0;  // the heights the page and column footers take on this page
    double m_columnFooterRoom = 0;
    double m_lastBandTop = 0;     // where the band placed last starts on the page
    bool m_trialDrawing = false;  // a footer drawn to learn its height: no events
    std::set<ReportObject*> m_subreportPages;
    std::map<const ReportObject*, BandTree> m_subreportTrees;
    std::set<const ReportObject*> m_subreportTotals;    // pages whose totals are registered
    std::vector<const ReportObject*> m_openSubreports;  // a page naming itself prints once
    const TextMeasure* m_measure = nullptr;
    std::vector<DrawnView>* m_drawing = nullptr;  // set while a growing band is drawn
    PrintPosition m_position;
};

}  // namespace tarn::engine
