// The designer's operations on a report without any window: where objects lie on the paper,
// hit testing, move, resize, add, delete, property edits, page setup, a new report, save, and
// undo and redo of each of them. Every property the designer does not touch stays as the file
// had it; an operation that changes a band or the paper restacks the page's bands (BandStack.h).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/report/PreparedPage.h"
#include "engine/report/Report.h"
#include "engine/ui/CopiedObjects.h"
#include "engine/ui/DesignDataSets.h"
#include "engine/ui/DesignerSettings.h"
#include "engine/ui/LineGeometry.h"

namespace tarn::ui {

enum class NewObjectKind { Memo, Line, Shape, CheckBox, Barcode };

// How objects are lined up with the first of them.
enum class AlignEdge {
    Left,
    Right,
    Top,
    Bottom,
    CentreHorizontally,
    CentreVertically,
    SameWidth,
    SameHeight,
};

// What a handle of the selection pulls: a corner or an edge's middle of the object's box,
// clockwise from the top-left corner, or one end of a line.
enum class Grip {
    TopLeft,
    Top,
    TopRight,
    Right,
    BottomRight,
    Bottom,
    BottomLeft,
    Left,
    LineStart,
    LineEnd,
};

class DesignerModel {
public:
    DesignerModel(engine::Report& report, DesignerSettings settings);

    engine::Report& report() noexcept { return m_report; }
    const DesignerSettings& settings() const noexcept { return m_settings; }
    // Whether there are changes since the last save: false again once undo goes back to it.
    bool modified() const;

    // The report's printable pages (TfrxReportPage), in order.
    std::vector<engine::ReportObject*> reportPages() const;
    // The paper of a report page in millimetres.
    static engine::PreparedPage paperOf(const engine::ReportObject& page);
    // Where an object of a page lies, in pixels from the paper's top-left corner (its box: a
    // line's extent is never negative here).
    static engine::PixelRect paperRect(const engine::ReportObject& object);
    // The ends of a line on the paper, as the engine draws them.
    static LineEnds lineEndsOnPaper(const engine::ReportObject& line);
    // The grips an object is resized by: a view's eight; a band's bottom edge only, since its
    // top follows the band above and its width the page's; a line's two ends.
    static std::vector<Grip> gripsOf(const engine::ReportObject& object);
    // The topmost view under the point, else the band under it; null when neither.
    static engine::ReportObject* objectAt(const engine::ReportObject& page, double x, double y);
    // The page's objects as drawn: bands with their captions above them (at their right end for
    // a right-to-left reader), views with their unexpanded text.
    static engine::PreparedPage designLayout(const engine::ReportObject& page,
                                             bool rightToLeft = false);

    void moveObject(engine::ReportObject& object, double dx, double dy);
    void resizeObject(engine::ReportObject& object, double width, double height);
    // A new view with a free name at a paper point: inside the band under the point, else on the
    // page. New memos carry the designer's default font. The size is the one dragged out; without
    // one (both zero) a new view's usual size.
    engine::ReportObject& addObject(engine::ReportObject& page, NewObjectKind kind, double x,
                                    double y, double width = 0, double height = 0);
    // A new picture view showing the image (the bytes of a PNG, JPEG or BMP file, stored as report
    // files store pictures) at a paper point, placed as addObject places views, at the usual size
    // of a picture. std::invalid_argument, with nothing changed, for bytes of another kind.
    engine::ReportObject& addPicture(engine::ReportObject& page, std::string_view imageBytes,
                                     double x, double y);
    // Another image for a picture view, one step of the history; the same refusal.
    void setPicture(engine::ReportObject& picture, std::string_view imageBytes);
    // A new line from one paper point to the other, running the way it was drawn, inside the
    // band under the first point, else on the page.
    engine::ReportObject& addLine(engine::ReportObject& page, const LineEnds& ends);
    // The line's ends moved to the paper points.
    void setLineEndsOnPaper(engine::ReportObject& line, const LineEnds& ends);
    // A new band of the class (TfrxMasterData, TfrxReportTitle, ...) below the page's bands.
    engine::ReportObject& addBand(engine::ReportObject& page, std::u16string_view className);
    // The band under a paper point, whatever view lies over it; null when none.
    static engine::ReportObject* bandAt(const engine::ReportObject& page, double x, double y);
    // A field dragged onto the page: a memo showing it ([Set."Field"]) inside the band under the
    // point, with the designer's font; a data band without a data set takes the field's set, and
    // the set joins the report's Datasets list. One step of the history; null, with nothing
    // changed, when no band lies under the point.
    engine::ReportObject* dropField(engine::ReportObject& page, const DraggedField& field, double x,
                                    double y);
    // A new data set with a free name on the data page (made when the report has none), listed
    // in Datasets: a user data set (kUserDataSetClass) or an element of a registered kind with
    // its properties at their defaults. std::invalid_argument for a class that is neither.
    engine::ReportObject& addDataSet(std::u16string_view className);
    // Removes a data set element and its items of the Datasets list; bands that name it keep
    // the name. Pointers into the document are invalid afterwards.
    void deleteDataSet(const engine::ReportObject& element);
    // Points a band or view at the data set of that user name, setting DataSet (the set's Name)
    // and DataSetName together; an empty name clears both.
    void setDataSetOf(engine::ReportObject& object, std::u16string_view userName);
    // Removes the object and its children. Pointers into the report's document are invalid
    // afterwards, as the document is rebuilt without it.
    void deleteObject(const engine::ReportObject& object);
    // An edit in the property list; an empty name is refused with std::invalid_argument. A data
    // set's new Name or UserName reaches the bands, views and Datasets items that name it.
    void setProperty(engine::ReportObject& object, std::u16string_view name, std::u16string value);

    // A change made by the designer's other parts (the report's pages, its variables) to the
    // report's root element, as one step of the history; the pages' bands are restacked after it.
    void change(const std::function<void(engine::ReportObject& root)>& edit);

    // Paper of a report page: a PaperSize code (kCustomPaperSize keeps the current extent) and the
    // orientation; width and height follow, swapped for landscape.
    void setPaperSize(engine::ReportObject& page, int paperSize);
    void setLandscape(engine::ReportObject& page, bool landscape);
    // Operations on several objects at once; each is one step of the history.
    void moveObjects(std::span<engine::ReportObject* const> objects, double dx, double dy);
    void alignObjects(std::span<engine::ReportObject* const> objects, AlignEdge edge);
    // Drawn above (or below) the other objects of its parent.
    void bringToFront(engine::ReportObject& object);
    void sendToBack(engine::ReportObject& object);
    // Removes the objects and their children; pointers into the document are invalid afterwards.
    void deleteObjects(std::span<engine::ReportObject* const> objects);

    // The designer's clipboard: it outlives New, so objects go from one report to the next.
    // Objects inside another of them go along with it and are not copied twice.
    void copyObjects(std::span<engine::ReportObject* const> objects);
    bool canPaste() const noexcept { return !m_clipboard.empty(); }
    // The clipboard as the system clipboard carries it between windows and programs.
    std::string clipboardText() const;
    // Takes the clipboard from such a text; false, keeping the clipboard as it was, when the
    // text holds no designer objects.
    bool takeClipboardText(std::string_view text);
    // The clipboard's objects on the page, moved by the offset (paper pixels), with free names:
    // views into the selected band or the band of the selected view, else into the band of the
    // same name when the page has one, else onto the page; kept inside the band they go into.
    std::vector<engine::ReportObject*> paste(engine::ReportObject& page, double dx, double dy,
                                             engine::ReportObject* selected = nullptr);
    // Views moved onto another band (judged by their centre) become that band's, keeping their
    // place on the paper. True when one did: the document is rebuilt, so pointers into it are
    // invalid afterwards and the objects are found again by name.
    bool moveIntoBandsUnder(std::span<engine::ReportObject* const> objects);

    // A paper extent typed in by hand, in millimetres: the paper becomes a custom size.
    void setPaperExtent(engine::ReportObject& page, double widthMm, double heightMm);

    // The script as the editor holds it, lines separated by CR LF. The editor keeps its own
    // undo history, so script edits are not steps of the model's history.
    void setScriptText(std::u16string text);
    void setScriptLanguage(std::u16string_view language);

    // Undo and redo of the operations above. Both replace the report's document, so pointers
    // into it are invalid afterwards; objects are found again by name. The script stays as the
    // editor has it.
    bool canUndo() const noexcept { return !m_undo.empty(); }
    bool canRedo() const noexcept { return !m_redo.empty(); }
    void undo();
    void redo();
    // Operations between the two calls (a mouse drag) are one step of the history.
    void beginGesture();
    void endGesture();

    // A fresh report from the settings, without a file name, so that a save asks where to
    // write instead of replacing the file the designer was opened on. The history starts anew.
    void newReport();
    // The report's file could not be read: a new report in its place that keeps the file's name,
    // the file itself untouched until a save that asksBeforeReplacing() says to confirm.
    void startOverDamagedFile();
    bool asksBeforeReplacing() const noexcept { return m_asksBeforeReplacing; }
    // Another report file in place of this one, under its name, with a fresh history, listed
    // first among the recent files. A file that cannot be read raises ReportError and leaves the
    // report, its history and the list as they were.
    void open(const std::filesystem::path& path);
    RecentFiles& recentFiles() noexcept { return *m_settings.recentFiles; }
    // Drops every change since the last save (or since the designer opened): the report is again
    // what its file holds, under its file name.
    void revertToSaved();
    void save();
    // Runs on a copy of the design, so that what a script assigns (a memo's text, say) never
    // reaches the design; afterwards the design is back as it was, with the same objects and the
    // same modified flag, also when the run throws.
    void runOnCopy(const std::function<void(engine::Report&)>& run);
    void saveAs(const std::filesystem::path& path);

    // A name of the form prefix + number that no object of the report has yet.
    std::u16string freeName(std::u16string_view prefix) const;

private:
    // Gives the object and its children names no object has, nor any in taken; renamed maps
    // each old name to its new one.
    void rename(engine::ReportObject& object, std::set<std::u16string>& taken,
                std::map<std::u16string, std::u16string>& renamed) const;

    static engine::ReportObject* pasteTarget(engine::ReportObject* selected);
    static void placeInside(engine::ReportObject& object, const engine::ReportObject& parent,
                            double left, double top);
    // A new memo with a free name and the designer's font.
    std::unique_ptr<engine::ReportObject> newMemo() const;
    // Adds the set to the report's Datasets list unless it is there (the list is made first).
    void listDataSet(std::u16string_view userName);
    bool isListed(std::u16string_view userName) const;
    std::u16string dataSetNameOf(std::u16string_view userName) const;
    void renameDataSet(engine::ReportObject& element, std::u16string_view property,
                       std::u16string value);

    // Keeps the document as it is before an operation changes it.
    void remember();
    void keepAsSaved();
    // The present state is the one modified() compares with.
    void markClean();
    void restoreFrom(std::vector<std::unique_ptr<engine::ReportDocument>>& from,
                     std::vector<std::unique_ptr<engine::ReportDocument>>& to);

    engine::Report& m_report;
    DesignerSettings m_settings;
    std::size_t m_cleanDepth = 0;        // the history's depth at the clean state
    bool m_asksBeforeReplacing = false;  // the file holds a report that could not be read
    bool m_cleanReachable = true;        // false once the clean state's step is dropped
    std::u16string m_cleanScript;
    std::u16string m_cleanLanguage;
    std::unique_ptr<engine::ReportDocument> m_saved;
    std::filesystem::path m_savedFileName;
    std::vector<std::unique_ptr<engine::ReportDocument>> m_undo;
    std::vector<std::unique_ptr<engine::ReportDocument>> m_redo;
    std::vector<CopiedObject> m_clipboard;
    // Restacks every report page's bands (see BandStack.h).
    void restackAll();

    int m_gestureDepth = 0;
    bool m_gestureRemembered = false;
    bool m_restackPending = false;  // a band moved during a gesture
};

// The PaperSize code of a paper the user sizes by hand.
inline constexpr int kCustomPaperSize = 256;

// Band class names offered by the designer, in their usual top-to-bottom order.
// Keep in step with DesignerDialog::bandCaption.
inline constexpr std::u16string_view kDesignerBandClasses[] = {
    u"TfrxReportTitle", u"TfrxPageHeader", u"TfrxColumnHeader",  u"TfrxHeader",
    u"TfrxGroupHeader", u"TfrxMasterData", u"TfrxDetailData",    u"TfrxGroupFooter",
    u"TfrxFooter",      u"TfrxChild",      u"TfrxReportSummary", u"TfrxColumnFooter",
    u"TfrxPageFooter",
};

}  // namespace tarn::ui
