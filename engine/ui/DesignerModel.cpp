// The designer's model operations on the report's document.
#include "engine/ui/DesignerModel.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/report/PictureData.h"
#include "engine/report/ViewStyle.h"
#include "engine/ui/BandStack.h"
#include "engine/ui/DesignCheckBox.h"
#include "engine/ui/LineGeometry.h"

namespace tarn::ui {
namespace {

using engine::BandKind;
using engine::ObjectKind;
using engine::PixelRect;
using engine::ReportObject;

// The default sizes below are in millimetres and turned into the document's pixels by mm().
// kMemoWidthMm is both a new memo's width and the least width memoWidthFor gives a dropped field.
constexpr double kMemoWidthMm = 25;
constexpr double kMemoHeightMm = 5;
constexpr double kBarcodeWidthMm = 50;  // a new barcode's usual size: room for a few characters
constexpr double kBarcodeHeightMm = 20;
constexpr double kBandHeightMm = 6;
constexpr double kCheckBoxSideMm = 5;
constexpr double kPictureWidthMm = 40;
constexpr double kPictureHeightMm = 30;
constexpr engine::Rgb kBandFill{236, 240, 246};
constexpr engine::Rgb kBandCaption{90, 100, 120};

// std::to_string yields only ASCII digits and a minus sign, so widening each char to one char16_t
// gives the same text.
std::u16string numberText(long long value) {
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

// Every Left, Top, Width and Height kept in the document is in pixels, so each millimetre size
// passes through here first.
double mm(double millimetres) {
    return millimetres * engine::kPixelsPerMm;
}

// The page's printable area's top-left corner on the paper.
engine::PixelRect printableOrigin(const ReportObject& page) {
    // Only left and top are meaningful; width and height stay zero. The margins are stored in
    // millimetres, so mm() turns them into pixels.
    return {mm(page.number(u"LeftMargin")), mm(page.number(u"TopMargin")), 0, 0};
}

// Returns the object itself when it is a page. Returns nullptr when no ancestor is a report page,
// as for the root or the objects of a data page.
const ReportObject* pageOf(const ReportObject& object) {
    const ReportObject* node = &object;
    while (node != nullptr && node->kind() != ObjectKind::ReportPage) {
        node = node->parent();
    }
    return node;
}

// Where the object's own Left and Top count from on the paper: its parents' places and the
// page's margins.
PixelRect ownOrigin(const ReportObject& object) {
    // The sum covers the ancestors strictly between the object and its page. It leaves out the
    // object's own place and the page's own Left and Top. For example, a memo in a band with Top
    // 50, on a page with a 10 mm left margin, gets origin (mm(10), 50 + mm(TopMargin)). An object
    // with no page counts from the sum of all its ancestors and gets no margins.
    PixelRect origin;
    const ReportObject* page = pageOf(object);
    for (const ReportObject* up = object.parent(); up != nullptr && up != page; up = up->parent()) {
        origin.left += up->left();
        origin.top += up->top();
    }
    // The page itself counts from the paper's corner, so only objects on a page add its margins.
    if (page != nullptr && page != &object) {
        const PixelRect margins = printableOrigin(*page);
        origin.left += margins.left;
        origin.top += margins.top;
    }
    return origin;
}

// Objects of the page in drawing order: each band, then its views; views of the page itself.
void collect(const ReportObject& parent, std::vector<const ReportObject*>& out) {
    // This is a pre-order walk: a band comes before its views, and later entries are drawn over
    // earlier ones. objectAt and bandAt rely on that order by walking it backwards. Children that
    // are neither bands nor views are skipped together with everything under them.
    for (const auto& child : parent.children()) {
        if (child->kind() == ObjectKind::Band || child->isView()) {
            out.push_back(child.get());
            collect(*child, out);
        }
    }
}

bool contains(const PixelRect& rect, double x, double y) {
    // Lines have no area: give them a few pixels to be hit by.
    const double slackX = rect.width < 4 ? 3 : 0;
    const double slackY = rect.height < 4 ? 3 : 0;
    return x >= rect.left - slackX && x <= rect.left + rect.width + slackX &&
           y >= rect.top - slackY && y <= rect.top + rect.height + slackY;
}

// This builds a fresh tree rather than editing the old one, so objects in omit disappear together
// with their whole subtrees. Only children are checked against omit: the source itself is always
// copied, which is why the root cannot be omitted.
std::unique_ptr<ReportObject> copyWithout(const ReportObject& source,
                                          const std::set<const ReportObject*>& omit) {
    auto copy = std::make_unique<ReportObject>(source.className());
    for (const auto& attribute : source.attributes()) {
        copy->setAttribute(attribute.name, attribute.value);
    }
    copy->setContent(source.content());
    copy->setSourceLine(source.sourceLine());
    for (const auto& child : source.children()) {
        if (omit.count(child.get()) == 0) {
            copy->addChild(copyWithout(*child, omit));
        }
    }
    return copy;
}

// The prefix of a name before its trailing digits: "Memo" of "Memo12".
std::u16string namePrefix(std::u16string_view name) {
    // A name made only of digits gives an empty prefix. A name without trailing digits is returned
    // whole.
    std::size_t end = name.size();
    while (end > 0 && name[end - 1] >= u'0' && name[end - 1] <= u'9') {
        --end;
    }
    return std::u16string(name.substr(0, end));
}

// Wide enough for the field's text in the designer's font, as an estimate from its length (no
// font metrics here), and never narrower than a new memo.
double memoWidthFor(std::u16string_view text, const DesignerSettings& settings) {
    constexpr double kAverageGlyphWidth = 0.55;  // of the font's pixel height, for Latin text
    constexpr double kPadding = 6;
    // std::abs lets a negative font height count by its size. For example, 10 characters at height
    // -13 give 10 × 0.55 × 13 + 6 = 77.5 pixels, and the larger of that and mm(25) is used.
    const double pixelHeight = std::abs(static_cast<double>(settings.defaultFontHeight));
    return std::max(mm(kMemoWidthMm),
                    static_cast<double>(text.size()) * kAverageGlyphWidth * pixelHeight + kPadding);
}

bool isDataBand(const ReportObject& band) {
    return band.bandKind() == BandKind::MasterData || band.bandKind() == BandKind::DetailData;
}

// Only ancestors are searched, so a band passed in returns its own enclosing band, if any, and not
// itself.
const ReportObject* enclosingBand(const ReportObject& object) {
    for (const ReportObject* up = object.parent(); up != nullptr; up = up->parent()) {
        if (up->kind() == ObjectKind::Band) {
            return up;
        }
    }
    return nullptr;
}

// Whether one of the objects holds the object (a view of a copied band, say).
bool liesInAnyOf(const ReportObject& object, std::span<ReportObject* const> objects) {
    // Only strict ancestors count, so the object's own entry in the list does not make it skip
    // itself. copyObjects uses this so that a view selected together with its band is not copied
    // twice.
    for (const ReportObject* above = object.parent(); above != nullptr; above = above->parent()) {
        if (std::find(objects.begin(), objects.end(), above) != objects.end()) {
            return true;
        }
    }
    return false;
}

// A pasted band's Child names the child band pasted with it; a band pasted without its child
// band has none, since a child band follows one band only and would otherwise print twice.
void followChildBand(ReportObject& pasted,
                     const std::map<std::u16string, std::u16string>& renamed) {
    // The renamed map takes each name an object had in the clipboard to the name it got in this
    // paste. The Child attribute still holds the old name when this runs.
    if (pasted.kind() != ObjectKind::Band || !pasted.hasAttribute(u"Child")) {
        return;
    }
    const auto child = renamed.find(pasted.attribute(u"Child"));
    if (child != renamed.end()) {
        pasted.setAttribute(u"Child", child->second);
    } else {
        pasted.removeAttribute(u"Child");
    }
}

// The page's bands from the first in the file.
std::vector<ReportObject*> bandsOf(const ReportObject& page) {
    // Only direct children of the page count, in the order they appear in the document.
    std::vector<ReportObject*> bands;
    for (const auto& child : page.children()) {
        if (child->kind() == ObjectKind::Band) {
            bands.push_back(child.get());
        }
    }
    return bands;
}

// The place of one of them among the page's bands.
std::size_t bandIndexOf(const ReportObject& page, const ReportObject* band) {
    // A band that is not found gives bands.size(). moveIntoBandsUnder only asks about bands bandAt
    // found on the page, and it uses .at() on the result.
    const std::vector<ReportObject*> bands = bandsOf(page);
    return static_cast<std::size_t>(std::find(bands.begin(), bands.end(), band) - bands.begin());
}

void setBounds(ReportObject& object, double left, double top, double width, double height) {
    object.setNumber(u"Left", left);
    object.setNumber(u"Top", top);
    object.setNumber(u"Width", width);
    object.setNumber(u"Height", height);
}

// A band given a view taller than the room under the view's top grows to hold it, as authors
// expect of a logo dropped into a title, rather than leaving the view spilling out of it.
// Returns whether the band grew.
bool growToHold(ReportObject& parent, const ReportObject& view) {
    // The view's Top and Height are relative to the band, and the band only ever grows. For
    // example, a band 23 pixels high given a view at Top 5 with Height 76 becomes 81 pixels high.
    if (parent.kind() != ObjectKind::Band) {
        return false;
    }
    const double needed = view.number(u"Top", 0) + view.number(u"Height", 0);
    if (needed <= parent.number(u"Height", 0)) {
        return false;
    }
    parent.setNumber(u"Height", needed);
    return true;
}

// The kind decides the item. A line gives its two ends on the paper and its frame's width and
// colour. A picture with data gives the image. A shape, or a picture without data, gives a shape.
// Every other view gives a text item.
engine::PreparedItem viewItem(const ReportObject& view, const engine::StyleSources& sources) {
    const PixelRect rect = DesignerModel::paperRect(view);
    if (view.kind() == ObjectKind::Line) {
        const LineEnds ends = DesignerModel::lineEndsOnPaper(view);
        engine::PreparedLine line;
        line.x1 = ends.x1;
        line.y1 = ends.y1;
        line.x2 = ends.x2;
        line.y2 = ends.y2;
        const engine::FrameSpec frame = engine::frameOf(view, sources);
        line.width = frame.width;
        line.color = frame.color;
        return line;
    }
    if (view.kind() == ObjectKind::Picture && view.hasAttribute(u"Picture.PropData")) {
        engine::PreparedPicture picture;
        picture.rect = rect;
        picture.imageBytes = engine::pictureBytesFromPropData(view.attribute(u"Picture.PropData"));
        // Attributes absent from the file take these defaults: stretched, not centred, keeping the
        // aspect ratio.
        picture.stretch = view.boolean(u"Stretched", true);
        picture.center = view.boolean(u"Center", false);
        picture.keepAspect = view.boolean(u"KeepAspectRatio", true);
        return picture;
    }
    if (view.kind() == ObjectKind::Shape || view.kind() == ObjectKind::Picture) {
        engine::PreparedShape shape;
        shape.rect = rect;
        shape.kind = engine::shapeKindOf(view);
        shape.fill = engine::fillOf(view, sources);
        shape.frameColor = engine::frameOf(view, sources).color;
        return shape;
    }
    engine::PreparedText text;
    text.rect = rect;
    // Only memos show their Text; any other view, such as a barcode, shows its class name in the
    // design.
    text.text = view.kind() == ObjectKind::Memo || view.kind() == ObjectKind::SysMemo
                    ? view.attribute(u"Text")
                    : view.className();
    text.font = engine::fontOf(view, sources);
    text.frame = engine::frameOf(view, sources);
    text.fill = engine::fillOf(view, sources);
    text.hAlign = engine::hAlignOf(view);
    text.vAlign = engine::vAlignOf(view);
    text.wordWrap = view.boolean(u"WordWrap", true);
    text.rightToLeft = view.boolean(u"RTLReading");
    text.objectName = view.name();
    return text;
}

void addBandItems(const ReportObject& band, bool rightToLeft, engine::PreparedPage& layout) {
    // Each band gives two items: a filled, framed box over its area, then its caption.
    const PixelRect rect = DesignerModel::paperRect(band);
    engine::PreparedShape shape;
    shape.rect = rect;
    shape.fill = kBandFill;
    shape.frameColor = kBandCaption;
    shape.frameWidth = 0.5;
    layout.items.emplace_back(shape);
    engine::PreparedText caption;
    // In the strip above the band, so that it never hides the band's objects.
    const double strip = mm(kBandCaptionStripMm);
    caption.rect = {rect.left, rect.top - strip, rect.width, strip};
    caption.text =
        band.name() + u": " + band.className().substr(std::min<size_t>(4, band.className().size()));
    // What the band runs over or groups by, so that the page shows how the data flows.
    const std::u16string source = band.bandKind() == BandKind::GroupHeader
                                      ? band.attribute(u"Condition")
                                      : band.attribute(u"DataSetName");
    // A band with no condition or data set gets no parentheses.
    if (!source.empty()) {
        caption.text += u" (" + source + u")";
    }
    caption.font.family = u"Arial";
    caption.font.pixelHeight = 10;
    caption.font.color = kBandCaption;
    caption.wordWrap = false;
    // Where a right-to-left reader starts, and where the designer opens on a wide page.
    caption.hAlign = rightToLeft ? engine::HorizontalAlign::Right : engine::HorizontalAlign::Left;
    layout.items.emplace_back(caption);
}

// Where a view placed at the paper point goes: into the band under it (also when dropped onto a
// view, beside that view), else onto the page.
ReportObject& placingParent(ReportObject& page, double x, double y) {
    // The walk climbs from whatever objectAt hit to the first band above it. A view lying directly
    // on the page climbs to the page and stops. A point that hits nothing also lands on the page.
    for (ReportObject* hit = DesignerModel::objectAt(page, x, y); hit != nullptr && hit != &page;
         hit = hit->parent()) {
        if (hit->kind() == ObjectKind::Band) {
            return *hit;
        }
    }
    return page;
}

}  // namespace

// The report as handed over counts as saved, so modified() starts out false.
DesignerModel::DesignerModel(engine::Report& report, DesignerSettings settings)
    : m_report(report), m_settings(std::move(settings)) {
    keepAsSaved();
    // The error_code overload means an empty or unreadable path simply counts as no file, without
    // throwing. Only a file that exists on disk enters the recent files.
    std::error_code error;
    if (std::filesystem::is_regular_file(m_report.fileName(), error)) {
        m_settings.recentFiles->add(m_report.fileName());
    }
}

void DesignerModel::keepAsSaved() {
    // revertToSaved loads a copy of this snapshot, so the snapshot can serve any number of
    // reverts.
    m_saved = m_report.document().deepCopy();
    m_savedFileName = m_report.fileName();
    markClean();
}

void DesignerModel::markClean() {
    // The undo depth marks the clean step. The script is recorded separately because undo and redo
    // never change it.
    m_cleanDepth = m_undo.size();
    m_cleanReachable = true;
    m_cleanScript = m_report.scriptText();
    m_cleanLanguage = m_report.scriptLanguage();
}

// Unsaved changes: the history is not at the step where the report was saved (or opened, or
// started anew), or the script differs from the one saved.
bool DesignerModel::modified() const {
    // m_cleanReachable is false once the saved step was undone and then dropped by a new edit.
    // After that, no undo or redo can make the report clean again.
    return !m_cleanReachable || m_undo.size() != m_cleanDepth ||
           m_report.scriptText() != m_cleanScript || m_report.scriptLanguage() != m_cleanLanguage;
}

void DesignerModel::revertToSaved() {
    // A copy is loaded so that m_saved itself is kept. Both histories are cleared, because their
    // snapshots belong to the abandoned edits.
    m_report.loadFromDocument(m_saved->deepCopy());
    m_report.setFileName(m_savedFileName);
    m_undo.clear();
    m_redo.clear();
    markClean();
}

std::vector<ReportObject*> DesignerModel::reportPages() const {
    std::vector<ReportObject*> pages;
    // Data pages and other non-report pages are left out. Every method that restacks bands or
    // looks pages up by index goes through this list.
    for (ReportObject* page : m_report.document().pages()) {
        if (page->kind() == ObjectKind::ReportPage) {
            pages.push_back(page);
        }
    }
    return pages;
}

engine::PreparedPage DesignerModel::paperOf(const ReportObject& page) {
    engine::PreparedPage paper;
    // A page without these attributes is drawn at 210 × 297 mm. Only the paper size is filled in,
    // and the item list starts empty.
    paper.widthMm = page.number(u"PaperWidth", 210);
    paper.heightMm = page.number(u"PaperHeight", 297);
    return paper;
}

PixelRect DesignerModel::paperRect(const ReportObject& object) {
    const PixelRect origin = ownOrigin(object);
    PixelRect rect{origin.left + object.left(), origin.top + object.top(), object.width(),
                   object.height()};
    // A line rising to the right keeps a negative extent in the file; its box has none.
    if (rect.width < 0) {
        // For example, Left 100 with Width -40 becomes a box with left 60 and width 40.
        // lineEndsOnPaper keeps the real direction.
        rect.left += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0) {
        rect.top += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}

LineEnds DesignerModel::lineEndsOnPaper(const ReportObject& line) {
    const PixelRect origin = ownOrigin(line);
    const LineEnds own = lineEndsOf(line);
    // lineEndsOf gives the ends in the line's own coordinates; adding the parents' places and
    // margins puts them on the paper.
    return {origin.left + own.x1, origin.top + own.y1, origin.left + own.x2, origin.top + own.y2};
}

std::vector<Grip> DesignerModel::gripsOf(const ReportObject& object) {
    if (object.kind() == ObjectKind::Band) {
        // A band's place comes from the stacking, so only its height can be dragged.
        return {Grip::Bottom};
    }
    if (object.kind() == ObjectKind::Line) {
        return {Grip::LineStart, Grip::LineEnd};
    }
    return {Grip::TopLeft,     Grip::Top,    Grip::TopRight,   Grip::Right,
            Grip::BottomRight, Grip::Bottom, Grip::BottomLeft, Grip::Left};
}

ReportObject* DesignerModel::objectAt(const ReportObject& page, double x, double y) {
    std::vector<const ReportObject*> objects;
    collect(page, objects);
    const ReportObject* band = nullptr;
    // Walking backwards finds the topmost object first. A view under the point always wins, even
    // over a band drawn later. When there is no view, the first band met, which is the topmost, is
    // returned; with neither, the result is nullptr.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (!contains(paperRect(**it), x, y)) {
            continue;
        }
        if ((*it)->isView()) {
            return const_cast<ReportObject*>(*it);
        }
        if (band == nullptr) {
            band = *it;
        }
    }
    return const_cast<ReportObject*>(band);
}

engine::PreparedPage DesignerModel::designLayout(const ReportObject& page, bool rightToLeft) {
    engine::PreparedPage layout = paperOf(page);
    // Only the page is given as a style source here.
    const engine::StyleSources sources{nullptr, &page};
    std::vector<const ReportObject*> objects;
    collect(page, objects);
    for (const ReportObject* object : objects) {
        if (object->kind() == ObjectKind::Band) {
            addBandItems(*object, rightToLeft, layout);
        } else if (object->className() == kCheckBoxClass) {
            addCheckBoxItems(*object, paperRect(*object), layout);
        } else {
            layout.items.push_back(viewItem(*object, sources));
        }
    }
    return layout;
}

void DesignerModel::moveObject(ReportObject& object, double dx, double dy) {
    // Inside a gesture only the first remember() stores a snapshot, so dragging many objects makes
    // one undo step.
    remember();
    // Only Left and Top change. A line moves with its box because its ends count from there.
    object.setNumber(u"Left", object.left() + dx);
    object.setNumber(u"Top", object.top() + dy);
    if (object.kind() == ObjectKind::Band) {
        // A band dragged past another takes its place once the drag ends.
        m_restackPending = true;
        if (m_gestureDepth == 0) {
            restackAll();
        }
    }
}

void DesignerModel::resizeObject(ReportObject& object, double width, double height) {
    remember();
    if (object.kind() == ObjectKind::Line) {
        // The line keeps the top-left corner of its box on the paper, in its own coordinates,
        // while setLineBox gives it the new extent. Negative sizes become zero.
        const PixelRect box = paperRect(object);
        const PixelRect origin = ownOrigin(object);
        setLineBox(object, box.left - origin.left, box.top - origin.top, std::max(0.0, width),
                   std::max(0.0, height));
        return;
    }
    object.setNumber(u"Width", std::max(0.0, width));
    object.setNumber(u"Height", std::max(0.0, height));
    if (object.kind() == ObjectKind::Band && object.parent() != nullptr) {
        // Changing a band's height moves the bands under it, so the band's page is restacked
        // straight away.
        stackBands(*object.parent());
    }
}

void DesignerModel::restackAll() {
    // The flag is cleared first; restacking is then done for every report page, not just the one
    // that changed.
    m_restackPending = false;
    for (ReportObject* page : reportPages()) {
        stackBands(*page);
    }
}

ReportObject& DesignerModel::addObject(ReportObject& page, NewObjectKind kind, double x, double y,
                                       double width, double height) {
    remember();
    ReportObject* parent = &placingParent(page, x, y);
    // x and y are paper pixels. A view placed in a band counts from the band's box, and one placed
    // on the page counts from its printable corner.
    const PixelRect origin = parent == &page ? printableOrigin(page) : paperRect(*parent);
    // Both arrays are indexed by the NewObjectKind value, so their order must match the enum's
    // order. The memo's entries are never read, because memos come from newMemo().
    static constexpr std::u16string_view kClasses[] = {
        u"TfrxMemoView", u"TfrxLineView", u"TfrxShapeView", kCheckBoxClass, u"TfrxBarCodeView"};
    static constexpr std::u16string_view kPrefixes[] = {u"Memo", u"Line", u"Shape", u"CheckBox",
                                                        u"BarCode"};
    const auto index = static_cast<std::size_t>(kind);
    std::unique_ptr<ReportObject> view;
    if (kind == NewObjectKind::Memo) {
        view = newMemo();
    } else {
        view = std::make_unique<ReportObject>(std::u16string(kClasses[index]));
        view->setAttribute(u"Name", freeName(kPrefixes[index]));
    }
    // The usual size applies only when neither width nor height is above zero. Otherwise the given
    // sizes are kept as they are.
    const bool usualSize = width <= 0 && height <= 0;
    if (width <= 0 && height <= 0 && kind == NewObjectKind::Barcode) {
        width = mm(kBarcodeWidthMm);
        height = mm(kBarcodeHeightMm);
    } else if (width <= 0 && height <= 0) {
        // A check box is mm(5) square, and a line is mm(25) wide and 0 high. A memo or shape is
        // mm(25) × mm(5), and a barcode, above, is mm(50) × mm(20).
        width = mm(kind == NewObjectKind::CheckBox ? kCheckBoxSideMm : kMemoWidthMm);
        height = kind == NewObjectKind::Line       ? 0
                 : kind == NewObjectKind::CheckBox ? mm(kCheckBoxSideMm)
                                                   : mm(kMemoHeightMm);
    }
    setBounds(*view, x - origin.left, y - origin.top, width, height);
    if (kind == NewObjectKind::Line) {
        view->setAttribute(u"Frame.Typ", u"4");
    }
    if (kind == NewObjectKind::CheckBox) {
        setCheckBoxDefaults(*view);
    }
    if (kind == NewObjectKind::Barcode) {
        // A new barcode gets a bar type and sample text, so it has something to draw.
        view->setAttribute(u"BarType", u"bcCode128");
        view->setAttribute(u"Text", u"12345678");
    }
    ReportObject& added = parent->addChild(std::move(view));
    // A view drawn to a size keeps where it was drawn; a barcode or check box of the usual size
    // gets its room (a memo, line or shape of the usual size is as tall as a band's usual line).
    const bool ownSize = kind == NewObjectKind::Barcode || kind == NewObjectKind::CheckBox;
    // A taller band moves the bands below it, so all pages are restacked when it grew.
    if (usualSize && ownSize && growToHold(*parent, added)) {
        restackAll();
    }
    return added;
}

ReportObject& DesignerModel::addPicture(ReportObject& page, std::string_view imageBytes, double x,
                                        double y) {
    // The picture's bytes are checked before remember(), so a file that is not a picture leaves no
    // undo step. A picture is added at 40 × 30 mm, and its band always grows to hold it, whatever
    // the picture's size.
    std::u16string data = engine::propDataFromPictureBytes(imageBytes);
    if (data.empty()) {
        throw std::invalid_argument("the file is no PNG, JPEG or BMP picture");
    }
    remember();
    ReportObject& parent = placingParent(page, x, y);
    const PixelRect origin = &parent == &page ? printableOrigin(page) : paperRect(parent);
    auto picture = std::make_unique<ReportObject>(u"TfrxPictureView");
    picture->setAttribute(u"Name", freeName(u"Picture"));
    setBounds(*picture, x - origin.left, y - origin.top, mm(kPictureWidthMm), mm(kPictureHeightMm));
    picture->setAttribute(u"Picture.PropData", std::move(data));
    ReportObject& added = parent.addChild(std::move(picture));
    if (growToHold(parent, added)) {
        restackAll();
    }
    return added;
}

void DesignerModel::setPicture(ReportObject& picture, std::string_view imageBytes) {
    std::u16string data = engine::propDataFromPictureBytes(imageBytes);
    if (data.empty()) {
        throw std::invalid_argument("the file is no PNG, JPEG or BMP picture");
    }
    // setProperty records the undo step, and it records nothing when the data is unchanged.
    setProperty(picture, u"Picture.PropData", std::move(data));
}

void DesignerModel::change(const std::function<void(ReportObject& root)>& edit) {
    // The whole edit is one undo step. Every page is restacked afterwards, because the edit may
    // touch any band.
    remember();
    edit(m_report.document().root());
    restackAll();
}

ReportObject& DesignerModel::addLine(ReportObject& page, const LineEnds& ends) {
    // The 1 × 1 size keeps addObject from applying the usual line size. The start point decides
    // which band the line goes into. The undo step addObject records also covers the setLineEnds
    // that follows.
    ReportObject& line = addObject(page, NewObjectKind::Line, ends.x1, ends.y1, 1, 1);
    const PixelRect origin = ownOrigin(line);
    // The ends are turned into the line's own coordinates, which count from the parent addObject
    // chose.
    setLineEnds(line, {ends.x1 - origin.left, ends.y1 - origin.top, ends.x2 - origin.left,
                       ends.y2 - origin.top});
    return line;
}

void DesignerModel::setLineEndsOnPaper(ReportObject& line, const LineEnds& ends) {
    remember();
    const PixelRect origin = ownOrigin(line);
    setLineEnds(line, {ends.x1 - origin.left, ends.y1 - origin.top, ends.x2 - origin.left,
                       ends.y2 - origin.top});
}

// The memo is not added to the report here. freeName only looks at the report, so each new memo
// must be added before the next one is named.
std::unique_ptr<ReportObject> DesignerModel::newMemo() const {
    auto memo = std::make_unique<ReportObject>(u"TfrxMemoView");
    memo->setAttribute(u"Name", freeName(u"Memo"));
    memo->setAttribute(u"Font.Charset", u"1");
    memo->setAttribute(u"Font.Color", u"0");
    memo->setAttribute(u"Font.Height", numberText(m_settings.defaultFontHeight));
    memo->setAttribute(u"Font.Name", m_settings.defaultFontName);
    memo->setAttribute(u"Font.Style", u"0");
    // The font attributes above come from the designer's settings, as does ParentFont.
    memo->setBoolean(u"ParentFont", m_settings.memoParentFont);
    memo->setAttribute(u"Text", u"");
    return memo;
}

ReportObject* DesignerModel::bandAt(const ReportObject& page, double x, double y) {
    std::vector<const ReportObject*> objects;
    collect(page, objects);
    // Unlike objectAt, views are ignored, so a point over a view still gives the topmost band
    // under it.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if ((*it)->kind() == ObjectKind::Band && contains(paperRect(**it), x, y)) {
            return const_cast<ReportObject*>(*it);
        }
    }
    return nullptr;
}

ReportObject* DesignerModel::dropField(ReportObject& page, const DraggedField& field, double x,
                                       double y) {
    ReportObject* band = bandAt(page, x, y);
    // A drop outside every band does nothing and records no undo step.
    if (band == nullptr) {
        return nullptr;
    }
    // The gesture joins the new memo and any data set change into one undo step.
    beginGesture();
    remember();
    auto memo = newMemo();
    memo->setAttribute(u"Text", fieldExpression(field.dataSet, field.field));
    // Where it was dropped, but wholly inside the band: a memo outside its band is not printed.
    const PixelRect box = paperRect(*band);
    // The memo is never wider or taller than the band. Each clamp's upper bound is therefore never
    // below zero. For example, in a band 600 pixels wide, a memo 95 pixels wide dropped 580 pixels
    // from the band's left is placed at 505.
    const double width = std::min(memoWidthFor(memo->attribute(u"Text"), m_settings), box.width);
    const double height = std::min(mm(kMemoHeightMm), box.height);
    setBounds(*memo, std::clamp(x - box.left, 0.0, box.width - width),
              std::clamp(y - box.top, 0.0, box.height - height), width, height);
    ReportObject& added = band->addChild(std::move(memo));
    // A data band that has no set yet takes the field's set. In every other case the set is only
    // added to the Datasets list, so the field's expression can name it.
    if (isDataBand(*band) && band->attribute(u"DataSetName").empty()) {
        setDataSetOf(*band, field.dataSet);
    } else {
        listDataSet(field.dataSet);
    }
    endGesture();
    return &added;
}

ReportObject& DesignerModel::addBand(ReportObject& page, std::u16string_view className) {
    remember();
    double bottom = 0;
    // bottom is the lowest band edge, in the band's own coordinates, or 0 when the page has no
    // bands.
    for (const auto& child : page.children()) {
        if (child->kind() == ObjectKind::Band) {
            bottom = std::max(bottom, child->top() + child->height());
        }
    }
    auto band = std::make_unique<ReportObject>(std::u16string(className));
    // The name drops the class name's first four characters, as the band captions do.
    std::u16string prefix(className.substr(std::min<std::size_t>(4, className.size())));
    band->setAttribute(u"Name", freeName(prefix));
    // Below the others of its rank: a new data band goes under the data bands there are.
    setBounds(*band, 0, bottom + mm(kBandCaptionStripMm), printableWidthOf(page),
              mm(kBandHeightMm));
    ReportObject& added = page.addChild(std::move(band));
    // The stacking then puts the band in its place among the others, so the place set above is
    // only a starting point.
    stackBands(page);
    return added;
}

void DesignerModel::deleteObject(const ReportObject& object) {
    if (object.parent() == nullptr) {
        throw std::invalid_argument("the report itself cannot be deleted");
    }
    remember();
    // Deleting rebuilds the whole tree without the object, so the report then holds new objects.
    // Pointers taken before the call must be looked up again.
    auto root = copyWithout(m_report.document().root(), {&object});
    m_report.loadFromDocument(std::make_unique<engine::ReportDocument>(std::move(root)));
    restackAll();
}

void DesignerModel::deleteObjects(std::span<ReportObject* const> objects) {
    std::set<const ReportObject*> omit;
    for (const ReportObject* object : objects) {
        // The root and the report pages are silently skipped. When nothing is left to delete, the
        // method returns before remember() and records no undo step.
        if (object->parent() != nullptr && object->kind() != ObjectKind::ReportPage) {
            omit.insert(object);
        }
    }
    if (omit.empty()) {
        return;
    }
    remember();
    auto root = copyWithout(m_report.document().root(), omit);
    m_report.loadFromDocument(std::make_unique<engine::ReportDocument>(std::move(root)));
    restackAll();
}

void DesignerModel::moveObjects(std::span<ReportObject* const> objects, double dx, double dy) {
    // One gesture gives one undo step, and bands are restacked once after all the moves.
    beginGesture();
    for (ReportObject* object : objects) {
        moveObject(*object, dx, dy);
    }
    endGesture();
}

void DesignerModel::alignObjects(std::span<ReportObject* const> objects, AlignEdge edge) {
    if (objects.size() < 2) {
        return;
    }
    // The first object is the anchor and is never moved; with fewer than two objects there is
    // nothing to align.
    const PixelRect anchor = paperRect(*objects.front());
    beginGesture();
    for (ReportObject* object : objects.subspan(1)) {
        const PixelRect rect = paperRect(*object);
        double dx = 0;
        double dy = 0;
        switch (edge) {
            case AlignEdge::Left:
                dx = anchor.left - rect.left;
                break;
            case AlignEdge::Right:
                // For example, an anchor at left 100 with width 50, and an object at left 20 with
                // width 30, give dx = 150 − 50 = 100. The object's right edge then lands at 150.
                dx = anchor.left + anchor.width - rect.left - rect.width;
                break;
            case AlignEdge::Top:
                dy = anchor.top - rect.top;
                break;
            case AlignEdge::Bottom:
                dy = anchor.top + anchor.height - rect.top - rect.height;
                break;
            case AlignEdge::CentreHorizontally:
                dx = anchor.left + anchor.width / 2 - rect.left - rect.width / 2;
                break;
            case AlignEdge::CentreVertically:
                dy = anchor.top + anchor.height / 2 - rect.top - rect.height / 2;
                break;
            case AlignEdge::SameWidth:
                resizeObject(*object, anchor.width, rect.height);
                continue;
            case AlignEdge::SameHeight:
                resizeObject(*object, rect.width, anchor.height);
                continue;
        }
        // An object already aligned is not moved and adds no undo step. If every object is already
        // aligned, the gesture records nothing.
        if (dx != 0 || dy != 0) {
            moveObject(*object, dx, dy);
        }
    }
    endGesture();
}

void DesignerModel::bringToFront(ReportObject& object) {
    if (object.parent() != nullptr) {
        remember();
        // true moves the object after its siblings, so it is drawn last and hit first.
        // sendToBack's false moves it before them.
        object.parent()->moveChildToEnd(object, true);
    }
}

void DesignerModel::sendToBack(ReportObject& object) {
    if (object.parent() != nullptr) {
        remember();
        object.parent()->moveChildToEnd(object, false);
    }
}

void DesignerModel::copyObjects(std::span<ReportObject* const> objects) {
    // The clipboard is emptied even when nothing in the selection can be copied.
    m_clipboard.clear();
    for (const ReportObject* object : objects) {
        if (!isCopyable(*object) || liesInAnyOf(*object, objects)) {
            continue;
        }
        const ReportObject* band = enclosingBand(*object);
        // Each entry keeps its band's name and its place on the paper; paste uses these when no
        // band is selected.
        m_clipboard.push_back(
            {object->deepCopy(), band != nullptr ? band->name() : u"", paperRect(*object)});
    }
}

std::string DesignerModel::clipboardText() const {
    return encodeCopiedObjects(m_clipboard);
}

bool DesignerModel::takeClipboardText(std::string_view text) {
    std::optional<std::vector<CopiedObject>> objects = decodeCopiedObjects(text);
    // Text that does not decode leaves the clipboard as it was.
    if (!objects) {
        return false;
    }
    m_clipboard = std::move(*objects);
    return true;
}

void DesignerModel::rename(ReportObject& object, std::set<std::u16string>& taken,
                           std::map<std::u16string, std::u16string>& renamed) const {
    // Each named object in the subtree gets its prefix and the lowest number free. The number must
    // be free both in the report and among the names this paste has already given out. For
    // example, pasting "Memo12" while Memo1 to Memo3 exist gives Memo4. taken is needed because
    // the subtree is renamed before it is added to the report.
    if (object.hasAttribute(u"Name")) {
        const std::u16string prefix = namePrefix(object.name());
        for (long long number = 1;; ++number) {
            std::u16string name = prefix + numberText(number);
            if (m_report.findObject(name) == nullptr && taken.insert(name).second) {
                renamed[object.name()] = name;
                object.setAttribute(u"Name", name);
                break;
            }
        }
    }
    for (const auto& child : object.children()) {
        rename(*child, taken, renamed);
    }
}

// The band a paste goes into: the selected band, or the band of the selected view.
ReportObject* DesignerModel::pasteTarget(ReportObject* selected) {
    if (selected == nullptr) {
        return nullptr;
    }
    if (selected->kind() == ObjectKind::Band) {
        return selected;
    }
    // A page, or a view lying directly on the page, gives no target.
    return selected->isView() ? const_cast<ReportObject*>(enclosingBand(*selected)) : nullptr;
}

std::vector<ReportObject*> DesignerModel::paste(ReportObject& page, double dx, double dy,
                                                ReportObject* selected) {
    std::vector<ReportObject*> pasted;
    if (m_clipboard.empty()) {
        return pasted;
    }
    remember();
    ReportObject* target = pasteTarget(selected);
    std::set<std::u16string> taken;
    std::map<std::u16string, std::u16string> renamed;
    bool bands = false;
    for (const CopiedObject& copied : m_clipboard) {
        const bool isBand = copied.object->kind() == ObjectKind::Band;
        ReportObject* parent = &page;
        // Copied bands always go onto the page. A view goes into the selected band when there is
        // one. Failing that, it goes into the band of its name on this page, and onto the page
        // when no such band exists.
        if (!isBand && target != nullptr) {
            parent = target;
        } else if (!copied.bandName.empty()) {
            ReportObject* band = page.findObject(copied.bandName);
            if (band != nullptr && band->kind() == ObjectKind::Band) {
                parent = band;
            }
        }
        auto object = copied.object->deepCopy();
        // Renaming happens before the object joins the report, so the names its own subtree gets
        // are kept apart only by taken.
        rename(*object, taken, renamed);
        placeInside(*object, *parent, copied.place.left + dx, copied.place.top + dy);
        pasted.push_back(&parent->addChild(std::move(object)));
        bands = bands || isBand;
    }
    // Child links are only redirected once everything is pasted, so renamed already holds every
    // pasted band's new name.
    for (ReportObject* object : pasted) {
        followChildBand(*object, renamed);
    }
    if (bands) {
        stackBands(page);
    }
    return pasted;
}

// At a paper point, relative to its parent; a view in a band is kept wholly inside it, as a view
// outside its band is not printed where it is drawn.
void DesignerModel::placeInside(ReportObject& object, const ReportObject& parent, double left,
                                double top) {
    // A parent band's box gives the origin. For a page, pageOf returns the page itself, whose
    // printable corner is used.
    const PixelRect origin =
        parent.kind() == ObjectKind::Band ? paperRect(parent) : printableOrigin(*pageOf(parent));
    double x = left - origin.left;
    double y = top - origin.top;
    if (parent.kind() == ObjectKind::Band && object.isView()) {
        // For example, in a band 600 pixels wide, a view 100 pixels wide at x 550 is moved to 500.
        // A view wider than the band goes to 0. Views pasted onto the page are not clamped.
        x = std::clamp(x, 0.0, std::max(0.0, origin.width - object.width()));
        y = std::clamp(y, 0.0, std::max(0.0, origin.height - object.height()));
    }
    object.setNumber(u"Left", x);
    object.setNumber(u"Top", y);
}

bool DesignerModel::moveIntoBandsUnder(std::span<ReportObject* const> objects) {
    // The band by its place among the report pages' bands, which the rebuild keeps (names need
    // not be unique across pages).
    struct Move {
        std::size_t page;
        std::size_t band;
        PixelRect place;
        std::unique_ptr<ReportObject> copy;
    };
    const std::vector<ReportObject*> pages = reportPages();
    std::vector<Move> moves;
    std::set<const ReportObject*> omit;
    for (ReportObject* object : objects) {
        const ReportObject* page = pageOf(*object);
        ReportObject* parent = object->parent();
        // Only views lying on a page or directly in a band are considered.
        if (!object->isView() || page == nullptr || parent == nullptr ||
            (parent != page && parent->kind() != ObjectKind::Band)) {
            continue;
        }
        const PixelRect place = paperRect(*object);
        // The band under the view's centre decides. A view already in that band, or over a band
        // that is not directly on the page, stays where it is.
        ReportObject* band =
            bandAt(*page, place.left + place.width / 2, place.top + place.height / 2);
        if (band == nullptr || band == parent || band->parent() != page) {
            continue;
        }
        const auto pageIndex =
            static_cast<std::size_t>(std::find(pages.begin(), pages.end(), page) - pages.begin());
        // Indexes are kept rather than pointers, because the rebuild replaces every object. Only
        // views are omitted, so each page's bands keep their order and their indexes. The copy
        // carries the view's own children with it.
        moves.push_back({pageIndex, bandIndexOf(*page, band), place, object->deepCopy()});
        omit.insert(object);
    }
    if (moves.empty()) {
        return false;
    }
    // Removing and adding all the views is one undo step.
    remember();
    auto root = copyWithout(m_report.document().root(), omit);
    m_report.loadFromDocument(std::make_unique<engine::ReportDocument>(std::move(root)));
    const std::vector<ReportObject*> rebuilt = reportPages();
    for (Move& move : moves) {
        ReportObject* band = bandsOf(*rebuilt.at(move.page)).at(move.band);
        // Each view keeps its place on the paper, but placeInside clamps it into the new band.
        placeInside(*move.copy, *band, move.place.left, move.place.top);
        band->addChild(std::move(move.copy));
    }
    return true;
}

void DesignerModel::setProperty(ReportObject& object, std::u16string_view name,
                                std::u16string value) {
    if (name.empty()) {
        throw std::invalid_argument("a property needs a name");
    }
    // Both checks are needed: a property that is missing counts as a change, even when it is being
    // set to the value attribute() gives for it.
    if (object.attribute(name) == value && object.hasAttribute(name)) {
        return;
    }
    remember();
    // A data set's Name or UserName is referred to elsewhere in the document, so changing either
    // goes through renameDataSet.
    if ((name == u"Name" || name == u"UserName") && isDataSetElement(m_report, object)) {
        renameDataSet(object, name, std::move(value));
        return;
    }
    object.setAttribute(name, std::move(value));
    // A band's height or a page's paper or margins move the bands.
    if (object.kind() == ObjectKind::ReportPage) {
        stackBands(object);
    } else if (object.kind() == ObjectKind::Band && object.parent() != nullptr) {
        stackBands(*object.parent());
    }
}

// Bands, views and Datasets items name a set by both Name (DataSet) and user name
// (DataSetName): both follow the set.
void DesignerModel::renameDataSet(ReportObject& element, std::u16string_view property,
                                  std::u16string value) {
    // Both old names are read before the change, because only one of the two properties changes
    // and either may be referred to.
    const std::u16string oldName = element.name();
    const std::u16string oldUserName = userNameOf(element);
    element.setAttribute(property, std::move(value));
    const std::u16string newName = element.name();
    const std::u16string newUserName = userNameOf(element);
    // Every object except the element itself is checked. Only references that equal the old names
    // exactly are changed.
    m_report.document().root().forEach([&](ReportObject& each) {
        if (&each == &element) {
            return;
        }
        if (each.hasAttribute(u"DataSet") && each.attribute(u"DataSet") == oldName) {
            each.setAttribute(u"DataSet", newName);
        }
        if (each.hasAttribute(u"DataSetName") && each.attribute(u"DataSetName") == oldUserName) {
            each.setAttribute(u"DataSetName", newUserName);
        }
    });
}

ReportObject& DesignerModel::addDataSet(std::u16string_view className) {
    const auto& kinds = m_report.dataSetKinds();
    const auto kind =
        std::find_if(kinds.begin(), kinds.end(),
                     [&](const engine::DataSetKind& each) { return each.className == className; });
    // An unknown class throws before remember(), leaving no undo step; the user data set class
    // needs no registration.
    if (className != kUserDataSetClass && kind == kinds.end()) {
        throw std::invalid_argument("no kind of data set is registered as " +
                                    std::string(className.begin(), className.end()));
    }
    remember();
    ReportObject& root = m_report.document().root();
    ReportObject* dataPage = nullptr;
    for (ReportObject* page : m_report.document().pages()) {
        // The first data page is used; a new one is named Data when that name is free.
        if (page->kind() == ObjectKind::DataPage && dataPage == nullptr) {
            dataPage = page;
        }
    }
    if (dataPage == nullptr) {
        dataPage = &root.addChild(u"TfrxDataPage");
        dataPage->setAttribute(
            u"Name", m_report.findObject(u"Data") == nullptr ? u"Data" : freeName(u"Data"));
        dataPage->setAttribute(u"Height", u"1000");
        dataPage->setAttribute(u"Width", u"1000");
    }
    // "UserDataSet1" of TfrxUserDataSet, "LedgerDataSet1" of TLedgerDataSet.
    const std::size_t skip = className.substr(0, 4) == u"Tfrx" ? 4 : 1;
    const std::u16string prefix(className.substr(std::min(skip, className.size())));
    std::u16string name;
    // Free among the objects and among the sets the Datasets list names without an element.
    for (long long number = 1;
         name.empty() || m_report.findObject(name) != nullptr || isListed(name); ++number) {
        name = prefix + numberText(number);
    }
    auto element = std::make_unique<ReportObject>(std::u16string(className));
    element->setAttribute(u"Name", name);
    element->setAttribute(u"UserName", name);
    if (kind != kinds.end()) {
        for (const engine::DataSetProperty& property : kind->properties) {
            element->setAttribute(property.name, property.defaultValue);
        }
    }
    ReportObject& added = dataPage->addChild(std::move(element));
    // The new set is listed in Datasets at once, so the report can use it.
    listDataSet(name);
    return added;
}

void DesignerModel::deleteDataSet(const ReportObject& element) {
    if (!isDataSetElement(m_report, element)) {
        throw std::invalid_argument("only a data set of the data page is deleted this way");
    }
    // Along with the element, the Datasets items that name it by either name are removed.
    std::set<const ReportObject*> omit{&element};
    if (const ReportObject* list = m_report.document().root().child(u"Datasets")) {
        for (const auto& item : list->children()) {
            if (engine::sameObjectName(item->attribute(u"DataSet"), element.name()) ||
                engine::sameObjectName(item->attribute(u"DataSetName"), userNameOf(element))) {
                omit.insert(item.get());
            }
        }
    }
    // remember() comes after the checks, so an element that is not a data set leaves no undo step.
    remember();
    auto root = copyWithout(m_report.document().root(), omit);
    m_report.loadFromDocument(std::make_unique<engine::ReportDocument>(std::move(root)));
}

void DesignerModel::setDataSetOf(ReportObject& object, std::u16string_view userName) {
    if (userName.empty()) {
        // An empty user name clears the object's set. An undo step is recorded only when there was
        // a set to clear.
        if (object.hasAttribute(u"DataSet") || object.hasAttribute(u"DataSetName")) {
            remember();
            object.removeAttribute(u"DataSet");
            object.removeAttribute(u"DataSetName");
        }
        return;
    }
    const std::u16string name = dataSetNameOf(userName);
    // Nothing is recorded when the object already names this set and the set is listed.
    if (object.attribute(u"DataSet") == name && object.attribute(u"DataSetName") == userName &&
        isListed(userName)) {
        return;
    }
    remember();
    object.setAttribute(u"DataSet", name);
    object.setAttribute(u"DataSetName", std::u16string(userName));
    // listDataSet records no undo step of its own, so the step recorded above covers the list's
    // new item.
    listDataSet(userName);
}

// The Name of the set of that user name; the user name itself for a set with no element.
std::u16string DesignerModel::dataSetNameOf(std::u16string_view userName) const {
    // The match uses engine::sameObjectName rather than plain equality.
    for (const DesignDataSet& set : designDataSetsOf(m_report, {})) {
        if (engine::sameObjectName(set.userName, userName)) {
            return set.name;
        }
    }
    return std::u16string(userName);
}

bool DesignerModel::isListed(std::u16string_view userName) const {
    const ReportObject* list = m_report.document().root().child(u"Datasets");
    return list != nullptr &&
           std::any_of(list->children().begin(), list->children().end(), [&](const auto& item) {
               return engine::sameObjectName(item->attribute(u"DataSetName"), userName);
           });
}

void DesignerModel::listDataSet(std::u16string_view userName) {
    // A set already listed is not listed twice. Every caller shown records the undo step before
    // calling this.
    if (isListed(userName)) {
        return;
    }
    ReportObject& root = m_report.document().root();
    ReportObject* list = root.child(u"Datasets");
    if (list == nullptr) {
        // A missing Datasets list is created under the root.
        list = &root.addChild(u"Datasets");
        root.moveChildToEnd(*list, false);  // where files keep it, before the pages
    }
    ReportObject& item = list->addChild(u"item");
    item.setAttribute(u"DataSet", dataSetNameOf(userName));
    item.setAttribute(u"DataSetName", std::u16string(userName));
}

void DesignerModel::setPaperSize(ReportObject& page, int paperSize) {
    remember();
    page.setInteger(u"PaperSize", paperSize);
    // A custom size keeps the page's own width and height, and no restack happens.
    if (paperSize == kCustomPaperSize) {
        return;
    }
    // The orientation is kept, so a landscape page gets the size's two sides swapped.
    PaperMm paper = paperOfSize(paperSize);
    if (page.attribute(u"Orientation") == u"poLandscape") {
        std::swap(paper.width, paper.height);
    }
    page.setNumber(u"PaperWidth", paper.width);
    page.setNumber(u"PaperHeight", paper.height);
    stackBands(page);
}

void DesignerModel::setLandscape(ReportObject& page, bool landscape) {
    const bool wasLandscape = page.attribute(u"Orientation") == u"poLandscape";
    if (wasLandscape == landscape) {
        return;
    }
    remember();
    page.setAttribute(u"Orientation", landscape ? u"poLandscape" : u"poPortrait");
    // Width and height swap; for example 210 × 297 becomes 297 × 210. Missing values count as 210
    // and 297.
    const double width = page.number(u"PaperWidth", 210);
    page.setNumber(u"PaperWidth", page.number(u"PaperHeight", 297));
    page.setNumber(u"PaperHeight", width);
    stackBands(page);
}

void DesignerModel::setPaperExtent(ReportObject& page, double widthMm, double heightMm) {
    // The sizes are checked before remember(), so bad sizes leave no undo step. Any page given its
    // own extent is marked as a custom size.
    if (widthMm <= 0 || heightMm <= 0) {
        throw std::invalid_argument("a paper needs a width and a height above zero");
    }
    remember();
    page.setNumber(u"PaperWidth", widthMm);
    page.setNumber(u"PaperHeight", heightMm);
    page.setInteger(u"PaperSize", kCustomPaperSize);
    stackBands(page);
}

void DesignerModel::setScriptText(std::u16string text) {
    // No undo step is recorded: the script has its own history, and modified() compares it with
    // the script kept at markClean().
    if (text != m_report.scriptText()) {
        m_report.setScriptText(std::move(text));
    }
}

void DesignerModel::setScriptLanguage(std::u16string_view language) {
    if (language != m_report.scriptLanguage()) {
        m_report.setScriptLanguage(language);
    }
}

void DesignerModel::remember() {
    // Inside a gesture only the first call stores a snapshot.
    if (m_gestureDepth > 0 && m_gestureRemembered) {
        return;
    }
    // For example, with the report saved at undo depth 3 and two steps undone, the size is 1. A
    // new edit then drops the redo steps that held the saved state.
    if (m_undo.size() < m_cleanDepth) {
        m_cleanReachable = false;  // the saved state was undone and is dropped with the redo steps
    }
    m_gestureRemembered = m_gestureDepth > 0;
    // The snapshot is taken before the change the caller is about to make. Any new change clears
    // the redo steps.
    m_undo.push_back(m_report.document().deepCopy());
    m_redo.clear();
}

void DesignerModel::restoreFrom(std::vector<std::unique_ptr<engine::ReportDocument>>& from,
                                std::vector<std::unique_ptr<engine::ReportDocument>>& to) {
    // An empty history does nothing, so undo or redo with nothing to restore is harmless.
    if (from.empty()) {
        return;
    }
    std::unique_ptr<engine::ReportDocument> document = std::move(from.back());
    from.pop_back();
    // The script has the editor's own history: a step of the objects leaves it as it is.
    document->setScriptLanguage(m_report.scriptLanguage());
    document->setScriptText(m_report.scriptText());
    // The current document goes onto the other history before the restored one is loaded, so each
    // undo can be redone and each redo undone.
    to.push_back(m_report.document().deepCopy());
    m_report.loadFromDocument(std::move(document));
}

void DesignerModel::undo() {
    restoreFrom(m_undo, m_redo);
}

void DesignerModel::redo() {
    restoreFrom(m_redo, m_undo);
}

void DesignerModel::beginGesture() {
    // Gestures nest. Only the outermost resets the flag, so nested gestures share one undo step.
    if (m_gestureDepth++ == 0) {
        m_gestureRemembered = false;
    }
}

void DesignerModel::endGesture() {
    // Extra end calls are ignored. Bands are restacked only when the outermost gesture ends and a
    // band moved during it.
    if (m_gestureDepth > 0 && --m_gestureDepth == 0 && m_restackPending) {
        restackAll();
    }
}

void DesignerModel::newReport() {
    m_report.loadFromDocument(newReportDocument(m_settings));
    // With no file name, save() throws until saveAs gives the report a path.
    m_report.setFileName({});
    m_undo.clear();
    m_redo.clear();
    // Nothing is changed yet: the new report is the state a close may leave without asking.
    markClean();
}

void DesignerModel::startOverDamagedFile() {
    const std::filesystem::path damaged = m_report.fileName();
    // The damaged file's path is kept, so save() writes the new report there.
    m_report.loadFromDocument(newReportDocument(m_settings));
    m_report.setFileName(damaged);
    m_undo.clear();
    m_redo.clear();
    // The new report becomes the saved state, so it counts as unchanged.
    keepAsSaved();
    // When there is a path, the damaged file is asked about before it is replaced.
    m_asksBeforeReplacing = !damaged.empty();
}

void DesignerModel::open(const std::filesystem::path& path) {
    // The history and the saved copy are only reset after the load returns, so a load that throws
    // leaves them as they were.
    m_report.loadFromFile(path);
    m_undo.clear();
    m_redo.clear();
    keepAsSaved();
    m_asksBeforeReplacing = false;
    m_settings.recentFiles->add(path);
}

void DesignerModel::save() {
    if (m_report.fileName().empty()) {
        throw std::invalid_argument("the report has no file name yet");
    }
    m_report.saveToFile();
    // The snapshot is taken after the write, so the saved state matches the file on disk.
    keepAsSaved();
    m_asksBeforeReplacing = false;
    m_settings.recentFiles->add(m_report.fileName());
}

void DesignerModel::saveAs(const std::filesystem::path& path) {
    m_report.saveToFile(path);
    // The file name is set only after the write returns.
    m_report.setFileName(path);
    keepAsSaved();
    m_asksBeforeReplacing = false;
    m_settings.recentFiles->add(path);
}

void DesignerModel::runOnCopy(const std::function<void(engine::Report&)>& run) {
    // The design is swapped out for a copy while run works. Whatever run does to the document is
    // lost when the design is swapped back, even when run throws.
    std::unique_ptr<engine::ReportDocument> design =
        m_report.exchangeDocument(m_report.document().deepCopy());
    try {
        run(m_report);
    } catch (...) {
        m_report.exchangeDocument(std::move(design));
        throw;
    }
    m_report.exchangeDocument(std::move(design));
}

std::u16string DesignerModel::freeName(std::u16string_view prefix) const {
    // The lowest number from 1 not used by any object in the report is chosen. Names already given
    // out but not yet added are not seen.
    for (long long number = 1;; ++number) {
        std::u16string name = std::u16string(prefix) + numberText(number);
        if (m_report.findObject(name) == nullptr) {
            return name;
        }
    }
}

}  // namespace tarn::ui
