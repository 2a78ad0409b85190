// Lays out a report's pages: bands in their order, page breaks, objects outside bands on every
// page, events and memo expressions through the PreparationHost. Dialog pages are skipped.
#pragma once

#include <string>
#include <vector>

#include "engine/report/PreparationHost.h"
#include "engine/report/PreparedPage.h"
#include "engine/report/ReportDocument.h"
#include "platform/Clock.h"

namespace tarn::engine {

// Stands for the page count until the last page is known; replaced in every text at the end.
inline constexpr std::u16string_view kTotalPagesMark = u"\uE000TotalPages\uE001";

class ReportPreparer {
public:
    ReportPreparer(ReportDocument& document, PreparationHost& host, const platform::Clock& clock);
    std::vector<PreparedPage> prepare();

private:
    struct DataGroup {
        ReportObject* header = nullptr;
        ReportObject* data = nullptr;
        ReportObject* footer = nullptr;
    };
    struct BandPlan {
        ReportObject* title = nullptr;
        ReportObject* pageHeader = nullptr;
        ReportObject* columnHeader = nullptr;
        ReportObject* pageFooter = nullptr;
        ReportObject* summary = nullptr;
        std::vector<DataGroup> groups;
        std::vector<ReportObject*> overlays;
    };

    static BandPlan planBands(ReportObject& page);
    void preparePage(ReportObject& page);
    void startPage();
    void finishPage();
    void placeBand(ReportObject& band);
    void placePageHeaders();
    void placeDataGroup(const DataGroup& group);
    int rowsOf(const ReportObject& band);
    bool bandShows(ReportObject& band);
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
    std::u16string expand(ReportObject& view, std::u16string_view text);
    std::u16string systemVariable(std::u16string_view name) const;
    void raise(ReportObject& object, std::u16string_view event);
    void fillInPageCount();

    ReportDocument& m_document;
    PreparationHost& m_host;
    std::u16string m_dateText;
    std::u16string m_timeText;
    std::vector<PreparedPage> m_pages;

    // The report page being laid out.
    ReportObject* m_page = nullptr;
    BandPlan m_plan;
    double m_originX = 0;  // printable area in pixels from the paper's corner
    double m_originY = 0;
    double m_printWidth = 0;
    double m_printHeight = 0;
    double m_cursor = 0;   // next band's top, from the printable area's top
    double m_bodyTop = 0;  // the cursor below the page's headers: no break above it
    bool m_pageOpen = false;
    PrintPosition m_position;
};

}  // namespace tarn::engine
