// Lays out a report's pages.
#include "engine/report/ReportPreparer.h"

#include <algorithm>

#include "engine/report/MemoText.h"
#include "engine/report/PictureData.h"
#include "engine/report/ViewStyle.h"
#include "platform/DateText.h"

namespace tarn::engine {
namespace {

std::u16string numberText(int value) {
    auto text = std::to_string(value);
    return {text.begin(), text.end()};
}

std::u16string_view trimmed(std::u16string_view text) {
    auto first = text.find_first_not_of(u" \t");
    auto last = text.find_last_not_of(u" \t");
    return first == std::u16string_view::npos ? std::u16string_view()
                                              : text.substr(first, last - first + 1);
}

const ReportObject* styleItem(const ReportDocument& document, const ReportObject& view) {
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

}  // namespace

ReportPreparer::ReportPreparer(ReportDocument& document, PreparationHost& host,
                               const platform::Clock& clock)
    : m_document(document), m_host(host) {
    auto now = clock.now();
    m_dateText = platform::formatShortDate(now.date);
    m_timeText = platform::formatLongTime(now.time);
}

std::vector<PreparedPage> ReportPreparer::prepare() {
    m_pages.clear();
    for (auto* page : m_document.pages()) {
        if (page->kind() == ObjectKind::ReportPage && page->visible()) {
            preparePage(*page);
        }
    }
    fillInPageCount();
    return std::move(m_pages);
}

ReportPreparer::BandPlan ReportPreparer::planBands(ReportObject& page) {
    std::vector<ReportObject*> bands;
    for (const auto& c : page.children()) {
        if (c->kind() == ObjectKind::Band) {
            bands.push_back(c.get());
        }
    }
    std::stable_sort(bands.begin(), bands.end(),
                     [](auto* a, auto* b) { return a->top() < b->top(); });
    BandPlan plan;
    ReportObject* pendingHeader = nullptr;
    for (auto* band : bands) {
        switch (band->bandKind()) {
            case BandKind::ReportTitle:
                plan.title = band;
                break;
            case BandKind::PageHeader:
                plan.pageHeader = band;
                break;
            case BandKind::ColumnHeader:
                plan.columnHeader = band;
                break;
            case BandKind::PageFooter:
                plan.pageFooter = band;
                break;
            case BandKind::ReportSummary:
                plan.summary = band;
                break;
            case BandKind::Overlay:
                plan.overlays.push_back(band);
                break;
            case BandKind::Header:
                pendingHeader = band;
                break;
            case BandKind::MasterData:
            case BandKind::DetailData:
                plan.groups.push_back({pendingHeader, band, nullptr});
                pendingHeader = nullptr;
                break;
            case BandKind::Footer:
                if (!plan.groups.empty() && !plan.groups.back().footer) {
                    plan.groups.back().footer = band;
                }
                break;
            default:
                break;  // group and child bands are not laid out
        }
    }
    return plan;
}

void ReportPreparer::preparePage(ReportObject& page) {
    m_page = &page;
    m_plan = planBands(page);
    auto leftMm = page.number(u"LeftMargin", 10);
    auto topMm = page.number(u"TopMargin", 10);
    auto widthMm = page.number(u"PaperWidth", 210);
    auto heightMm = page.number(u"PaperHeight", 297);
    m_originX = leftMm * kPixelsPerMm;
    m_originY = topMm * kPixelsPerMm;
    m_printWidth = (widthMm - leftMm - page.number(u"RightMargin", 10)) * kPixelsPerMm;
    m_printHeight = (heightMm - topMm - page.number(u"BottomMargin", 10)) * kPixelsPerMm;
    raise(page, u"OnBeforePrint");
    startPage();
    m_bodyTop = 0;
    if (m_plan.title) {
        placeBand(*m_plan.title);
    }
    placePageHeaders();
    for (const auto& group : m_plan.groups) {
        placeDataGroup(group);
    }
    if (m_plan.summary) {
        placeBand(*m_plan.summary);
    }
    finishPage();
    raise(page, u"OnAfterPrint");
}

void ReportPreparer::startPage() {
    PreparedPage prepared;
    prepared.widthMm = m_page->number(u"PaperWidth", 210);
    prepared.heightMm = m_page->number(u"PaperHeight", 297);
    m_pages.push_back(std::move(prepared));
    m_pageOpen = true;
    m_position.page = static_cast<int>(m_pages.size());
    m_host.setPosition(m_position);
    m_cursor = 0;
    // Objects placed on the page outside any band appear on every page at their place.
    drawChildren(*m_page, m_originX, m_originY, m_printWidth, m_printHeight);
    for (auto* overlay : m_plan.overlays) {
        drawChildren(*overlay, m_originX, m_originY + overlay->top(), m_printWidth,
                     overlay->height());
    }
}

void ReportPreparer::finishPage() {
    if (!m_pageOpen) {
        return;
    }
    if (auto* footer = m_plan.pageFooter; footer && bandShows(*footer)) {
        auto top = m_originY + m_printHeight - footer->height();
        drawChildren(*footer, m_originX, top, m_printWidth, footer->height());
        raise(*footer, u"OnAfterPrint");
    }
    m_pageOpen = false;
}

void ReportPreparer::placePageHeaders() {
    if (m_plan.pageHeader) {
        placeBand(*m_plan.pageHeader);
    }
    if (m_plan.columnHeader) {
        placeBand(*m_plan.columnHeader);
    }
}

bool ReportPreparer::bandShows(ReportObject& band) {
    raise(band, u"OnBeforePrint");
    return band.visible();
}

void ReportPreparer::placeBand(ReportObject& band) {
    if (!bandShows(band)) {
        return;
    }
    auto height = band.height();
    auto footerHeight = m_plan.pageFooter ? m_plan.pageFooter->height() : 0.0;
    auto isPageBand = &band == m_plan.pageHeader || &band == m_plan.columnHeader;
    // A band taller than an empty page is placed anyway rather than looping forever.
    if (!isPageBand && m_cursor + height > m_printHeight - footerHeight && m_cursor > m_bodyTop) {
        finishPage();
        startPage();
        placePageHeaders();
        m_bodyTop = m_cursor;
    }
    drawChildren(band, m_originX, m_originY + m_cursor, m_printWidth, height);
    m_cursor += height;
    raise(band, u"OnAfterPrint");
}

void ReportPreparer::placeDataGroup(const DataGroup& group) {
    auto rows = rowsOf(*group.data);
    if (rows <= 0) {
        return;
    }
    if (group.header) {
        placeBand(*group.header);
    }
    for (int row = 1; row <= rows; ++row) {
        m_position.line = row;
        m_host.setPosition(m_position);
        placeBand(*group.data);
    }
    m_position.line = 0;
    m_host.setPosition(m_position);
    if (group.footer) {
        placeBand(*group.footer);
    }
}

int ReportPreparer::rowsOf(const ReportObject& band) {
    auto dataSet = band.attribute(u"DataSetName");
    if (dataSet.empty()) {
        dataSet = band.attribute(u"DataSet");
    }
    if (!dataSet.empty()) {
        return m_host.dataSetRows(dataSet);
    }
    return static_cast<int>(std::clamp<long long>(band.integer(u"RowCount", 0), 0, 1'000'000));
}

void ReportPreparer::drawChildren(ReportObject& container, double originX, double originY,
                                  double width, double height) {
    for (const auto& c : container.children()) {
        if (c->isView()) {
            drawView(*c, originX, originY, width, height);
        }
    }
}

PixelRect ReportPreparer::placedRect(const ReportObject& view, double originX, double originY,
                                     double width, double height) const {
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
        default:
            break;
    }
    raise(view, u"OnAfterPrint");
}

void ReportPreparer::addMemo(ReportObject& view, const PixelRect& rect) {
    StyleSources sources{styleItem(m_document, view), m_page};
    PreparedText item;
    item.rect = rect;
    item.text = expand(view, view.attribute(u"Text"));
    item.font = fontOf(view, sources);
    item.frame = frameOf(view, sources);
    item.fill = fillOf(view, sources);
    item.hAlign = hAlignOf(view);
    item.vAlign = vAlignOf(view);
    item.wordWrap = view.boolean(u"WordWrap", true);
    item.rightToLeft = view.boolean(u"RTLReading", false);
    item.gapX = view.number(u"GapX", 2);
    item.gapY = view.number(u"GapY", 1);
    item.objectName = view.name();
    m_pages.back().items.emplace_back(std::move(item));
}

void ReportPreparer::addLine(const ReportObject& view, const PixelRect& rect) {
    PreparedLine line;
    line.x1 = rect.left;
    line.y1 = rect.top;
    bool diagonal = view.boolean(u"Diagonal", false);
    line.x2 = rect.left + (diagonal || rect.width != 0 ? rect.width : 0);
    line.y2 = rect.top + (diagonal || rect.width == 0 ? rect.height : 0);
    line.width = view.number(u"Frame.Width", 1);
    line.color = colorFromValue(view.integer(u"Frame.Color", 0)).value_or(Rgb{});
    m_pages.back().items.emplace_back(line);
}

void ReportPreparer::addShape(const ReportObject& view, const PixelRect& rect) {
    StyleSources sources{styleItem(m_document, view), m_page};
    PreparedShape shape;
    shape.rect = rect;
    shape.kind = shapeKindOf(view);
    shape.fill = fillOf(view, sources);
    shape.frameWidth = view.number(u"Frame.Width", 1);
    shape.frameColor = colorFromValue(view.integer(u"Frame.Color", 0)).value_or(Rgb{});
    m_pages.back().items.emplace_back(shape);
}

void ReportPreparer::addPicture(const ReportObject& view, const PixelRect& rect) {
    PreparedPicture picture;
    picture.rect = rect;
    picture.imageBytes = pictureBytesFromPropData(view.attribute(u"Picture.PropData"));
    picture.stretch = view.boolean(u"Stretched", true);
    picture.center = view.boolean(u"Center", false);
    picture.keepAspect = view.boolean(u"KeepAspectRatio", true);
    m_pages.back().items.emplace_back(std::move(picture));
}

std::u16string ReportPreparer::expand(ReportObject& view, std::u16string_view text) {
    if (!view.boolean(u"AllowExpressions", true)) {
        return std::u16string(text);
    }
    auto [open, close] = expressionDelimiters(view.attribute(u"ExpressionDelimiters"));
    return expandMemoText(text, open, close, [&](std::u16string_view expression) {
        auto system = systemVariable(trimmed(expression));
        return system.empty() ? m_host.expressionText(expression, view) : system;
    });
}

std::u16string ReportPreparer::systemVariable(std::u16string_view name) const {
    if (sameObjectName(name, u"Date")) {
        return m_dateText;
    }
    if (sameObjectName(name, u"Time")) {
        return m_timeText;
    }
    if (sameObjectName(name, u"Page#") || sameObjectName(name, u"Page")) {
        return numberText(m_position.page);
    }
    if (sameObjectName(name, u"Line#") || sameObjectName(name, u"Line")) {
        return numberText(m_position.line);
    }
    if (sameObjectName(name, u"TotalPages#") || sameObjectName(name, u"TotalPages")) {
        return std::u16string(kTotalPagesMark);
    }
    return {};
}

void ReportPreparer::raise(ReportObject& object, std::u16string_view event) {
    const auto* procedure = object.findAttribute(event);
    if (procedure && !procedure->empty()) {
        auto name = *procedure;  // the handler may change the object's properties
        m_host.raiseEvent(name, object);
    }
}

void ReportPreparer::fillInPageCount() {
    auto count = numberText(static_cast<int>(m_pages.size()));
    for (auto& page : m_pages) {
        for (auto& item : page.items) {
            auto* text = std::get_if<PreparedText>(&item);
            if (!text) {
                continue;
            }
            for (auto at = text->text.find(kTotalPagesMark); at != std::u16string::npos;
                 at = text->text.find(kTotalPagesMark, at + count.size())) {
                text->text.replace(at, kTotalPagesMark.size(), count);
            }
        }
    }
}

}  // namespace tarn::engine
