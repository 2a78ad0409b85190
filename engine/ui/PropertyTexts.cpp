// The tables of the inspector's captions. Keep in step with the catalogue's property names and
// choices (engine/ui/PropertyCatalog.cpp).
#include "engine/ui/PropertyTexts.h"

#include <algorithm>
#include <array>

#include "engine/ui/UiTranslation.h"

namespace tarn::ui {
namespace {

// The caption of the table's source that matches the name; empty when none does or when the
// translation is the source itself.
template <std::size_t N>
QString captionOf(const std::array<const char*, N>& sources, std::u16string_view name,
                  QString (*translate)(const char*)) {
    // The name arrives as UTF-16, so it is turned into a QString once and compared with each table
    // entry; the entries are plain ASCII, which is why a Latin-1 view of them compares correctly.
    const QString text = QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
    // A linear search over a short, unsorted table, so the order of the entries carries no
    // meaning, and a name missing from the table simply gets no caption.
    const auto found = std::find_if(sources.begin(), sources.end(), [&](const char* source) {
        return text == QLatin1String(source);
    });
    if (found == sources.end()) {
        return {};
    }
    // The table's own pointer is translated, not the incoming text, so the lookup stays keyed to
    // the exact string marked with QT_TR_NOOP.
    const QString caption = translate(*found);
    // With no translation installed, tr hands back the source, for example "HAlign" for "HAlign";
    // returning empty then lets shown print the bare name instead of "HAlign (HAlign)".
    return caption == text ? QString() : caption;
}

}  // namespace

QString PropertyTexts::propertyCaption(std::u16string_view name) {
    // Built once, on the first call. Each entry is a catalogue property name spelled exactly as
    // the file spells it; a catalogue property without an entry here is shown by its name only.
    static constexpr std::array kSources = {
        QT_TR_NOOP("Left"),
        QT_TR_NOOP("Top"),
        QT_TR_NOOP("Width"),
        QT_TR_NOOP("Height"),
        QT_TR_NOOP("Diagonal"),
        QT_TR_NOOP("Font.Name"),
        QT_TR_NOOP("Font.Height"),
        QT_TR_NOOP("Font.Style"),
        QT_TR_NOOP("Font.Color"),
        QT_TR_NOOP("ParentFont"),
        QT_TR_NOOP("Frame.Width"),
        QT_TR_NOOP("Frame.Color"),
        QT_TR_NOOP("Frame.Style"),
        QT_TR_NOOP("Frame.Typ"),
        QT_TR_NOOP("Color"),
        QT_TR_NOOP("Fill.BackColor"),
        QT_TR_NOOP("Name"),
        QT_TR_NOOP("Visible"),
        QT_TR_NOOP("Align"),
        QT_TR_NOOP("Text"),
        QT_TR_NOOP("HAlign"),
        QT_TR_NOOP("VAlign"),
        QT_TR_NOOP("WordWrap"),
        QT_TR_NOOP("RTLReading"),
        QT_TR_NOOP("PersianDigits"),
        QT_TR_NOOP("AutoWidth"),
        QT_TR_NOOP("DisplayFormat.Kind"),
        QT_TR_NOOP("DisplayFormat.FormatStr"),
        QT_TR_NOOP("TagStr"),
        QT_TR_NOOP("Highlight.Condition"),
        QT_TR_NOOP("Highlight.Font.Color"),
        QT_TR_NOOP("Highlight.Color"),
        QT_TR_NOOP("Style"),
        QT_TR_NOOP("OnBeforePrint"),
        QT_TR_NOOP("OnAfterPrint"),
        QT_TR_NOOP("DataSetName"),
        QT_TR_NOOP("DataField"),
        QT_TR_NOOP("Shape"),
        QT_TR_NOOP("StartNewPage"),
        QT_TR_NOOP("Child"),
        QT_TR_NOOP("RowCount"),
        QT_TR_NOOP("Filter"),
        QT_TR_NOOP("Sort"),
        QT_TR_NOOP("PrintIfDetailEmpty"),
        QT_TR_NOOP("KeepTogether"),
        QT_TR_NOOP("OnAfterData"),
        QT_TR_NOOP("Condition"),
        QT_TR_NOOP("ReprintOnNewPage"),
        QT_TR_NOOP("ResetPageNumbers"),
        QT_TR_NOOP("PrintOnFirstPage"),
        QT_TR_NOOP("PrintOnLastPage"),
        QT_TR_NOOP("UserName"),
        QT_TR_NOOP("Fields.Text"),
        QT_TR_NOOP("RangeBegin"),
        QT_TR_NOOP("RangeEnd"),
        QT_TR_NOOP("RangeEndCount"),
        QT_TR_NOOP("OnFirst"),
        QT_TR_NOOP("OnNext"),
        QT_TR_NOOP("OnPrior"),
        QT_TR_NOOP("OnCheckEOF"),
        QT_TR_NOOP("OnGetValue"),
        QT_TR_NOOP("PaperSize"),
        QT_TR_NOOP("Orientation"),
        QT_TR_NOOP("PaperWidth"),
        QT_TR_NOOP("PaperHeight"),
        QT_TR_NOOP("LeftMargin"),
        QT_TR_NOOP("TopMargin"),
        QT_TR_NOOP("RightMargin"),
        QT_TR_NOOP("BottomMargin"),
        QT_TR_NOOP("PreviewOptions.Buttons"),
        QT_TR_NOOP("PreviewOptions.Zoom"),
        QT_TR_NOOP("PrintOptions.Printer"),
        QT_TR_NOOP("Picture.PropData"),
        QT_TR_NOOP("Stretched"),
        QT_TR_NOOP("Center"),
        QT_TR_NOOP("KeepAspectRatio"),
        QT_TR_NOOP("Checked"),
        QT_TR_NOOP("Expression"),
        QT_TR_NOOP("CheckStyle"),
        QT_TR_NOOP("CheckColor"),
        QT_TR_NOOP("BarType"),
        QT_TR_NOOP("ShowText"),
        QT_TR_NOOP("Rotation"),
    };
    // The lambda calls tr inside a member of PropertyTexts, so the lookup uses that class's
    // translation context, the one the QT_TR_NOOP entries in its members are filed under; a
    // captureless lambda converts to the plain function pointer that captionOf takes.
    return captionOf(kSources, name, [](const char* source) { return tr(source); });
}

QString PropertyTexts::choiceCaption(std::u16string_view value) {
    // Choice values as the catalogue's Choice editors list them, with prefixes grouping them by
    // property; a value not listed here, such as a misspelling in a file, is shown untranslated.
    static constexpr std::array kSources = {
        QT_TR_NOOP("haLeft"),      QT_TR_NOOP("haRight"),
        QT_TR_NOOP("haCenter"),    QT_TR_NOOP("haBlock"),
        QT_TR_NOOP("vaTop"),       QT_TR_NOOP("vaCenter"),
        QT_TR_NOOP("vaBottom"),    QT_TR_NOOP("baNone"),
        QT_TR_NOOP("baLeft"),      QT_TR_NOOP("baRight"),
        QT_TR_NOOP("baWidth"),     QT_TR_NOOP("baBottom"),
        QT_TR_NOOP("baClient"),    QT_TR_NOOP("baCenter"),
        QT_TR_NOOP("fkText"),      QT_TR_NOOP("fkNumeric"),
        QT_TR_NOOP("fkDateTime"),  QT_TR_NOOP("fkBoolean"),
        QT_TR_NOOP("skRectangle"), QT_TR_NOOP("skRoundRectangle"),
        QT_TR_NOOP("skEllipse"),   QT_TR_NOOP("skTriangle"),
        QT_TR_NOOP("skDiamond"),   QT_TR_NOOP("skDiagonal1"),
        QT_TR_NOOP("skDiagonal2"), QT_TR_NOOP("fsSolid"),
        QT_TR_NOOP("fsDash"),      QT_TR_NOOP("fsDot"),
        QT_TR_NOOP("fsDashDot"),   QT_TR_NOOP("fsDashDotDot"),
        QT_TR_NOOP("fsDouble"),    QT_TR_NOOP("rbFirst"),
        QT_TR_NOOP("rbCurrent"),   QT_TR_NOOP("reLast"),
        QT_TR_NOOP("reCurrent"),   QT_TR_NOOP("reCount"),
        QT_TR_NOOP("csCheck"),     QT_TR_NOOP("csCross"),
        QT_TR_NOOP("csLineCross"), QT_TR_NOOP("csPlus"),
        QT_TR_NOOP("bcCode128"),   QT_TR_NOOP("bcCode39"),
        QT_TR_NOOP("bcCode93"),    QT_TR_NOOP("bcCodeEAN8"),
        QT_TR_NOOP("bcCodeEAN13"), QT_TR_NOOP("bcCodeCodabar"),
        QT_TR_NOOP("bcCodeUPC_A"), QT_TR_NOOP("bcCode_2_5_interleaved"),
    };
    return captionOf(kSources, value, [](const char* source) { return tr(source); });
}

// Example: the caption "C" with the name "HAlign" gives "C (HAlign)", and an empty caption gives
// "HAlign" alone.
QString PropertyTexts::shown(const QString& name, const QString& caption) {
    if (caption.isEmpty()) {
        return name;
    }
    // The name is wrapped by UiTranslation::isolated, as the recent files menu wraps a path, so
    // that a Latin name keeps its own order inside a right-to-left caption.
    return caption + QStringLiteral(" (") + UiTranslation::isolated(name) + QLatin1Char(')');
}

}  // namespace tarn::ui
