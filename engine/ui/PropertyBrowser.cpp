// The property inspector's rows and editors.
#include "engine/ui/PropertyBrowser.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/report/FileNumberFormat.h"
#include "engine/ui/LocaleNumber.h"
#include "engine/ui/NumberSpinBox.h"
#include "engine/ui/PictureFile.h"
#include "engine/ui/PropertyTexts.h"
#include "engine/ui/UiTranslation.h"

namespace tarn::ui {
namespace {

// The None entry writes this value. colorLabel and colorEditor treat it as no colour rather than
// as a BGR value.
constexpr long long kNoColor = 536870911;
// A row's property name as files spell it; the row shows it with its caption.
constexpr int kPropertyNameRole = Qt::UserRole;
// Points per report pixel, with 72 points and 96 pixels to the inch. So 13 px is 9.75 pt.
constexpr double kPointsPerPixel = 72.0 / 96.0;

// The size is passed explicitly, so the view needs no terminating zero.
QString qs(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Numbers written to the file go through the engine's own number formatting.
QString numberText(double value) {
    return qs(engine::formatNumberText(value));
}

double numberOf(const std::u16string& text) {
    // A comma is accepted as the decimal separator, so "12,5" reads as 12.5. Text that is not a
    // number reads as 0.
    return QString::fromStdU16String(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// Report files write colours as decimal BGR values.
QColor colorOf(long long value) {
    // The low byte is red, the next green and the third blue. So 255 is pure red and 16711680 is
    // pure blue.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

long long colorValue(const QColor& color) {
    // The inverse of colorOf: pure blue (0,0,255) gives 16711680.
    return color.red() | (color.green() << 8) | (static_cast<long long>(color.blue()) << 16);
}

QString colorLabel(long long value) {
    if (value == kNoColor) {
        return PropertyBrowser::tr("None");
    }
    // Negative values are system colours and are shown by their number. Any other value shows as
    // #rrggbb.
    if (value < 0) {
        return PropertyBrowser::tr("System colour %1").arg(localeNumberText(double(value)));
    }
    return colorOf(value).name();
}

bool isPaperExtent(const std::u16string& name) {
    // The two paper sides are written together through setPaperExtent, not one by one like other
    // lengths.
    return name == u"PaperWidth" || name == u"PaperHeight";
}

// Keep in step with PropertyGroup in PropertyCatalog.h.
QString groupTitle(PropertyGroup group) {
    // Other, and any group without a case here, falls through to the "Other" title.
    switch (group) {
        case PropertyGroup::Page:
            return PropertyBrowser::tr("Page");
        case PropertyGroup::Position:
            return PropertyBrowser::tr("Position");
        case PropertyGroup::Font:
            return PropertyBrowser::tr("Font");
        case PropertyGroup::Frame:
            return PropertyBrowser::tr("Frame");
        case PropertyGroup::Fill:
            return PropertyBrowser::tr("Fill");
        case PropertyGroup::Text:
            return PropertyBrowser::tr("Text");
        case PropertyGroup::Behaviour:
            return PropertyBrowser::tr("Behaviour");
        case PropertyGroup::Data:
            return PropertyBrowser::tr("Data");
        case PropertyGroup::PreviewAndPrint:
            return PropertyBrowser::tr("Preview and printing");
        case PropertyGroup::Other:
            break;
    }
    return PropertyBrowser::tr("Other");
}

// What a data property means, where its name alone does not say.
QString hintOf(std::u16string_view property) {
    // Used only when a row brings no description of its own. Every other name gets an empty hint.
    if (property == u"Filter") {
        return PropertyBrowser::tr("An expression; rows where it is false are skipped");
    }
    if (property == u"Sort") {
        return PropertyBrowser::tr("Field names separated by ;, each may be followed by DESC");
    }
    if (property == u"Condition") {
        return PropertyBrowser::tr("A new group starts where the value of this expression changes");
    }
    if (property == u"UserName") {
        return PropertyBrowser::tr("The name bands and expressions use for the data set");
    }
    return {};
}

}  // namespace

PropertyBrowser::PropertyBrowser(DesignerModel& model, QWidget* parent)
    : QTreeWidget(parent), m_model(model) {
    setObjectName(QStringLiteral("PropertyBrowser"));
    setColumnCount(2);
    setHeaderLabels({tr("Property"), tr("Value")});
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    header()->setStretchLastSection(true);
    // No selection: the value column holds live editor widgets, and the rows are only labels for
    // them.
    setSelectionMode(QAbstractItemView::NoSelection);
    setRootIsDecorated(true);
}

void PropertyBrowser::resizeEvent(QResizeEvent* event) {
    // The name column's cap depends on the viewport, so the column is refitted on every resize.
    QTreeWidget::resizeEvent(event);
    fitNameColumn();
}

void PropertyBrowser::fitNameColumn() {
    // The column gets the names' own width, capped at three fifths of the viewport. A 500 px
    // viewport caps it at 300.
    setColumnWidth(0, std::min(sizeHintForColumn(0), viewport()->width() * 3 / 5));
}

void PropertyBrowser::setUnit(DesignUnit unit) {
    m_unit = unit;
    // Rebuilds all rows, so length editors show and convert values in the new unit.
    showObject(m_object);
}

void PropertyBrowser::showObject(engine::ReportObject* object) {
    // Every call rebuilds from scratch. clear() deletes all rows together with their editor
    // widgets, and null leaves the browser empty.
    m_object = object;
    clear();
    if (object == nullptr) {
        return;
    }
    // A group heading is created with its first row, so headings appear in the order the groups
    // are first used.
    for (const PropertyRow& row : propertyRowsOf(*object, m_model.report().dataSetKinds())) {
        const QString name = qs(row.name);
        auto* item = new QTreeWidgetItem(
            groupItem(row.group),
            {PropertyTexts::shown(name, PropertyTexts::propertyCaption(row.name))});
        // The file's property name is kept beside the shown caption. editorOf looks rows up by it.
        item->setData(0, kPropertyNameRole, name);
        if (!row.inFile) {
            // A default: shown, but not in the file until it is set.
            item->setForeground(0, palette().placeholderText());
            item->setToolTip(0, tr("Default value; setting it adds the property to the file."));
        }
        QWidget* editor = editorFor(row);
        // A row's own description takes precedence over hintOf. The editor's tooltip is set only
        // when the editor has none, so an editor like formatEditor keeps its own.
        const QString hint = row.description.empty() ? hintOf(row.name) : qs(row.description);
        if (!hint.isEmpty()) {
            item->setToolTip(0, hint);
            if (editor->toolTip().isEmpty()) {
                editor->setToolTip(hint);
            }
        }
        setItemWidget(item, 1, editor);
    }
    fitNameColumn();
}

QTreeWidgetItem* PropertyBrowser::groupItem(PropertyGroup group) {
    // Finds a heading by its translated title. When there is none, it creates one that is bold,
    // spans both columns and is expanded.
    const QString title = groupTitle(group);
    for (int index = 0; index < topLevelItemCount(); ++index) {
        if (topLevelItem(index)->text(0) == title) {
            return topLevelItem(index);
        }
    }
    auto* item = new QTreeWidgetItem(this, {title});
    item->setFirstColumnSpanned(true);
    QFont bold = font();
    bold.setBold(true);
    item->setFont(0, bold);
    item->setExpanded(true);
    return item;
}

QWidget* PropertyBrowser::editorOf(const QString& property) const {
    // Searches the rows under each heading for the property's file name. Returns null when the
    // shown object has no such row.
    for (int group = 0; group < topLevelItemCount(); ++group) {
        QTreeWidgetItem* parent = topLevelItem(group);
        for (int index = 0; index < parent->childCount(); ++index) {
            if (parent->child(index)->data(0, kPropertyNameRole).toString() == property) {
                return itemWidget(parent->child(index), 1);
            }
        }
    }
    return nullptr;
}

QWidget* PropertyBrowser::editorFor(const PropertyRow& row) {
    QWidget* editor = nullptr;
    // Every PropertyEditor value sets an editor.
    switch (row.editor) {
        case PropertyEditor::Length:
        case PropertyEditor::PaperLength:
            editor = lengthEditor(row);
            break;
        case PropertyEditor::Integer:
            editor = numberEditor(row, true);
            break;
        case PropertyEditor::Number:
            editor = numberEditor(row, false);
            break;
        case PropertyEditor::Boolean:
            editor = booleanEditor(row);
            break;
        case PropertyEditor::LongText:
            editor = longTextEditor(row);
            break;
        case PropertyEditor::Color:
            editor = colorEditor(row);
            break;
        case PropertyEditor::FontName:
            editor = fontEditor(row);
            break;
        case PropertyEditor::FontStyle:
            // A label's position in the list is its bit: Bold 1, Italic 2, Underline 4 and Strike
            // 8. These are the same values chooseFont reads and writes.
            editor = bitsEditor(row, {{QStringLiteral("Bold"), tr("B", "bold"), tr("Bold")},
                                      {QStringLiteral("Italic"), tr("I"), tr("Italic")},
                                      {QStringLiteral("Underline"), tr("U"), tr("Underline")},
                                      {QStringLiteral("Strike"), tr("S"), tr("Strike-out")}});
            break;
        case PropertyEditor::FrameLines:
            // Left is 1, Right 2, Top 4 and Bottom 8. A file value of 5 checks Left and Top.
            editor = bitsEditor(
                row, {{QStringLiteral("Left"), tr("L"), tr("Left line")},
                      {QStringLiteral("Right"), tr("R"), tr("Right line")},
                      {QStringLiteral("Top"), tr("T"), tr("Top line")},
                      {QStringLiteral("Bottom"), tr("B", "bottom line"), tr("Bottom line")}});
            break;
        case PropertyEditor::Choice:
            editor = choiceEditor(row);
            break;
        case PropertyEditor::DisplayFormat:
            editor = formatEditor(row);
            break;
        case PropertyEditor::DataSet:
            editor = dataSetEditor(row);
            break;
        case PropertyEditor::FieldList:
            editor = fieldListEditor(row);
            break;
        case PropertyEditor::Condition:
            editor = conditionEditor(row);
            break;
        case PropertyEditor::ChildBand:
            editor = childBandEditor(row);
            break;
        case PropertyEditor::PaperSize:
            editor = paperSizeEditor(row);
            break;
        case PropertyEditor::Orientation:
            editor = orientationEditor(row);
            break;
        case PropertyEditor::Text:
            editor = textEditor(row);
            break;
        case PropertyEditor::Picture:
            editor = pictureEditor(row);
            break;
    }
    // The editor is named after the property, so it can be found by object name.
    editor->setObjectName(qs(row.name));
    return editor;
}

QWidget* PropertyBrowser::lengthEditor(const PropertyRow& row) {
    // Length rows are stored in pixels and PaperLength rows in millimetres. Both are shown in the
    // design unit.
    const FileLength file =
        row.editor == PropertyEditor::Length ? FileLength::Pixels : FileLength::Millimetres;
    auto* box = new NumberSpinBox;
    box->setDecimals(2);
    box->setRange(-100000, 100000);
    box->setSuffix(QLatin1Char(' ') + qs(unitSymbol(m_unit)));
    box->setValue(fileToUnit(numberOf(row.value), file, m_unit));
    box->setKeyboardTracking(false);
    // This is the value after the box has rounded it to two decimals. Comparing against it stops
    // an untouched field from writing a rounded value back.
    const double shown = box->value();
    const std::u16string name = row.name;
    connect(box, &QDoubleSpinBox::editingFinished, this, [this, box, shown, file, name] {
        if (box->value() == shown || m_object == nullptr) {
            return;  // untouched: the file keeps its exact value
        }
        const double value = unitToFile(box->value(), file, m_unit);
        // A paper side is set together with the other side's current value, through
        // setPaperExtent.
        if (isPaperExtent(name)) {
            const bool width = name == u"PaperWidth";
            m_model.setPaperExtent(*m_object, width ? value : m_object->number(u"PaperWidth"),
                                   width ? m_object->number(u"PaperHeight") : value);
            changed();
            return;
        }
        // Other lengths are converted back to the file's unit and written as text.
        write(qs(name), numberText(value));
    });
    return box;
}

QWidget* PropertyBrowser::numberEditor(const PropertyRow& row, bool whole) {
    auto* box = new NumberSpinBox;
    box->setDecimals(whole ? 0 : 2);
    // Whole numbers have wider limits and no decimals.
    box->setRange(whole ? -1e9 : -100000, whole ? 1e9 : 100000);
    box->setValue(numberOf(row.value));
    box->setKeyboardTracking(false);
    const double shown = box->value();
    const QString name = qs(row.name);
    connect(box, &QDoubleSpinBox::editingFinished, this, [this, box, shown, name, whole] {
        if (box->value() != shown) {
            write(name,
                  whole ? QString::number(std::llround(box->value())) : numberText(box->value()));
        }
    });
    return box;
}

QWidget* PropertyBrowser::booleanEditor(const PropertyRow& row) {
    auto* box = new QCheckBox;
    // Anything but the exact text "True" shows as unchecked. Every toggle writes True or False at
    // once.
    box->setChecked(row.value == u"True");
    const QString name = qs(row.name);
    connect(box, &QCheckBox::toggled, this, [this, name](bool on) {
        write(name, on ? QStringLiteral("True") : QStringLiteral("False"));
    });
    return box;
}

// The picture's size, and a file dialog to show another picture.
QWidget* PropertyBrowser::pictureEditor(const PropertyRow& row) {
    auto* button = new QToolButton;
    // The button shows the current picture's size; after a change, the rebuild replaces it.
    button->setText(PictureFile::summary(row.value));
    button->setToolTip(tr("Choose a PNG, JPEG or BMP file"));
    connect(button, &QToolButton::clicked, this, [this] {
        // The object is taken before the modal dialog opens. The picture is not set if the browser
        // shows another object or none when the dialog closes, or if nothing was chosen.
        engine::ReportObject* picture = m_object;
        const std::optional<std::string> bytes = PictureFile::ask(this);
        if (picture == nullptr || picture != m_object || !bytes) {
            return;
        }
        // An invalid_argument from setPicture is reported through editRefused, and nothing is
        // marked changed.
        try {
            m_model.setPicture(*picture, *bytes);
        } catch (const std::invalid_argument&) {
            emit editRefused(tr("The file is no PNG, JPEG or BMP picture."));
            return;
        }
        changed();
    });
    return button;
}

QWidget* PropertyBrowser::textEditor(const PropertyRow& row) {
    auto* line = new QLineEdit(qs(row.value));
    const QString name = qs(row.name);
    const QString shown = line->text();
    connect(line, &QLineEdit::editingFinished, this, [this, line, name, shown] {
        // Nothing is written when the text is as it was shown.
        if (line->text() == shown) {
            return;
        }
        // A refused name puts the shown text back. The reason goes to the field's tooltip and to
        // editRefused.
        const QString refusal = refusalOf(name, line->text(), shown);
        if (!refusal.isEmpty()) {
            line->setText(shown);  // a name must be set and must stay unique
            line->setToolTip(refusal);
            emit editRefused(refusal);
            return;
        }
        write(name, line->text());
    });
    return line;
}

// Why a name typed in is refused; empty when it is taken. An object's Name and a data set's
// UserName must be set and must name nothing else of their kind.
QString PropertyBrowser::refusalOf(const QString& property, const QString& wanted,
                                   const QString& shown) const {
    const std::u16string text = wanted.toStdU16String();
    // An empty Name is refused first. Any other Name is checked against every object in the report
    // through findObject.
    if (property == QLatin1String("Name")) {
        return text.empty() ? tr("An object needs a name; it keeps %1.").arg(shown)
               : m_model.report().findObject(text) != nullptr
                   ? tr("Another object is already named %1; the name stays %2.").arg(wanted, shown)
                   : QString();
    }
    // UserName is checked only on data set objects; every other property passes with an empty
    // refusal.
    if (property != QLatin1String("UserName") || m_object == nullptr ||
        !isDataSetElement(m_model.report(), *m_object)) {
        return {};
    }
    if (text.empty()) {
        return tr("A data set needs a name; it keeps %1.").arg(shown);
    }
    // The object's own set is skipped by its Name. The other sets' user names are compared with
    // sameObjectName.
    for (const DesignDataSet& set : dataSets()) {
        if (set.name != m_object->name() && engine::sameObjectName(set.userName, text)) {
            return tr("Another data set is already named %1; the name stays %2.")
                .arg(wanted, shown);
        }
    }
    return {};
}

// One line is edited in place; several lines only with "...", since the field has one line
// to show them in: it is then read-only and looks it.
QWidget* PropertyBrowser::longTextEditor(const PropertyRow& row) {
    auto* box = new QWidget;
    const QString text = qs(row.value);
    // A lone CR or LF also counts as several lines.
    const bool oneLine = !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'));
    // CRLF pairs show as ¶, so the lines fit one field. A lone CR or LF is left as it is.
    auto* line = new QLineEdit(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("¶")));
    line->setObjectName(QStringLiteral("TextLine"));
    if (oneLine) {
        const QString name = qs(row.name);
        // The field is compared with the file's text, and only a one-line text is written from
        // here.
        connect(line, &QLineEdit::editingFinished, this, [this, line, name, text] {
            if (line->text() != text) {
                write(name, line->text());
            }
        });
    } else {
        line->setReadOnly(true);
        line->setFocusPolicy(Qt::NoFocus);
        QPalette greyed = line->palette();
        greyed.setColor(QPalette::Base, greyed.color(QPalette::Window));
        greyed.setColor(QPalette::Text, greyed.color(QPalette::PlaceholderText));
        line->setPalette(greyed);
        line->setToolTip(tr("The text has several lines: edit it with \"...\"."));
    }
    auto* more = new QToolButton;
    more->setText(QStringLiteral("..."));
    more->setObjectName(QStringLiteral("EditText"));
    more->setToolTip(tr("Edit the text"));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(line, 1);
    layout->addWidget(more);
    // "..." hands the object to listeners on textEditRequested; nothing is written here.
    connect(more, &QToolButton::clicked, this, [this] {
        if (m_object != nullptr) {
            emit textEditRequested(m_object);
        }
    });
    return box;
}

QWidget* PropertyBrowser::colorEditor(const PropertyRow& row) {
    // A value that is not a number parses as 0, which shows as black.
    const long long value = QString::fromStdU16String(row.value).toLongLong();
    auto* button = new QToolButton;
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setText(colorLabel(value));
    // Only real colours get a swatch. None and system colours show their label alone.
    if (value >= 0 && value != kNoColor) {
        QPixmap swatch(12, 12);
        swatch.fill(colorOf(value));
        button->setIcon(swatch);
    }
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = UiTranslation::newMenu(button);
    const QString name = qs(row.name);
    QAction* choose = menu->addAction(tr("Choose..."));
    choose->setObjectName(QStringLiteral("ChooseColor"));
    connect(choose, &QAction::triggered, this, [this, name, value] {
        // The dialog starts from the current colour, or from white for None and system colours.
        // Cancelling writes nothing.
        const QColor initial = value >= 0 && value != kNoColor ? colorOf(value) : Qt::white;
        const QColor chosen = QColorDialog::getColor(initial, this, tr("Colour"));
        if (chosen.isValid()) {
            write(name, QString::number(colorValue(chosen)));
        }
    });
    QAction* none = menu->addAction(tr("None"));
    none->setObjectName(QStringLiteral("NoColor"));
    connect(none, &QAction::triggered, this,
            [this, name] { write(name, QString::number(kNoColor)); });
    button->setMenu(menu);
    return button;
}

QWidget* PropertyBrowser::fontEditor(const PropertyRow& row) {
    auto* button = new QToolButton;
    // Font.Height is read as its magnitude, with -13 when unset. So 13 px shows as 9.75 pt,
    // rounded to two decimals.
    const double pixels = std::abs(m_object->number(u"Font.Height", -13));
    button->setText(tr("%1, %2 pt")
                        .arg(qs(row.value),
                             localeNumberText(std::round(pixels * kPointsPerPixel * 100) / 100)));
    button->setToolTip(tr("Choose the font"));
    connect(button, &QToolButton::clicked, this, [this] { chooseFont(); });
    return button;
}

// The font dialog sets name, height and style in one step; the object no longer takes the
// page's font.
void PropertyBrowser::chooseFont() {
    if (m_object == nullptr) {
        return;
    }
    // Arial, -13 and style 0 are the starting values when the object has none of its own.
    QFont initial(qs(m_object->attribute(u"Font.Name", u"Arial")));
    initial.setPointSizeF(std::abs(m_object->number(u"Font.Height", -13)) * kPointsPerPixel);
    const long long style = m_object->integer(u"Font.Style", 0);
    initial.setBold((style & 1) != 0);
    initial.setItalic((style & 2) != 0);
    initial.setUnderline((style & 4) != 0);
    initial.setStrikeOut((style & 8) != 0);
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, initial, this, tr("Font"));
    if (!chosen) {
        return;
    }
    // The style bits are rebuilt in the FontStyle row's order: Bold 1, Italic 2, Underline 4,
    // Strike 8.
    const long long bits = (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) |
                           (font.underline() ? 4 : 0) | (font.strikeOut() ? 8 : 0);
    // The name, height and style writes, plus ParentFont, are made between one beginGesture and
    // endGesture pair.
    m_model.beginGesture();
    m_model.setProperty(*m_object, u"Font.Name", font.family().toStdU16String());
    // Points are turned back into pixels, so 12 pt gives 16 px, written as "-16". A font without a
    // positive point size uses its pixel size.
    const double pixels =
        font.pointSizeF() > 0 ? font.pointSizeF() / kPointsPerPixel : font.pixelSize();
    m_model.setProperty(*m_object, u"Font.Height",
                        QString::number(-std::lround(pixels)).toStdU16String());
    m_model.setProperty(*m_object, u"Font.Style", QString::number(bits).toStdU16String());
    // Only views get ParentFont set to False, so they stop taking the page's font.
    if (m_object->isView()) {
        m_model.setProperty(*m_object, u"ParentFont", u"False");
    }
    m_model.endGesture();
    changed();
}

QWidget* PropertyBrowser::bitsEditor(const PropertyRow& row, const QList<FlagBit>& labels) {
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // A value that is not a number leaves every box unchecked.
    const long long value = QString::fromStdU16String(row.value).toLongLong();
    const QString name = qs(row.name);
    QList<QCheckBox*> checks;
    for (int bit = 0; bit < labels.size(); ++bit) {
        auto* check = new QCheckBox(labels[bit].shortText);
        check->setObjectName(labels[bit].name);
        check->setToolTip(labels[bit].toolTip);
        check->setChecked((value & (1LL << bit)) != 0);
        layout->addWidget(check);
        checks.push_back(check);
    }
    for (QCheckBox* check : checks) {
        // Each toggle rebuilds the whole value from every box. With Bold and Underline checked, it
        // writes 5.
        connect(check, &QCheckBox::toggled, this, [this, name, checks] {
            long long bits = 0;
            for (int bit = 0; bit < checks.size(); ++bit) {
                bits |= checks[bit]->isChecked() ? (1LL << bit) : 0;
            }
            write(name, QString::number(bits));
        });
    }
    return box;
}

QWidget* PropertyBrowser::choiceEditor(const PropertyRow& row) {
    auto* box = new QComboBox;
    // Each value as files and scripts spell it, with its caption in the user's language.
    for (std::u16string_view choice : row.choices) {
        box->addItem(PropertyTexts::shown(qs(choice), PropertyTexts::choiceCaption(choice)),
                     qs(choice));
    }
    const QString value = qs(row.value);
    if (box->findData(value) < 0) {
        box->addItem(value, value);  // a value from elsewhere stays visible
    }
    // activated fires only when the user chooses an entry, so setting the index here writes
    // nothing.
    box->setCurrentIndex(box->findData(value));
    const QString name = qs(row.name);
    connect(box, &QComboBox::activated, this,
            [this, box, name] { write(name, box->currentData().toString()); });
    return box;
}

QWidget* PropertyBrowser::formatEditor(const PropertyRow& row) {
    auto* box = new QComboBox;
    box->setEditable(true);
    // NoInsert keeps typed text out of the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    // The offered patterns depend on the object's DisplayFormat.Kind, which is fkText when unset.
    // Any pattern may be typed instead.
    const std::u16string kind = m_object->attribute(u"DisplayFormat.Kind", u"fkText");
    for (std::u16string_view pattern : formatPatternsOf(kind)) {
        box->addItem(qs(pattern));
    }
    box->setCurrentText(qs(row.value));
    box->setToolTip(
        tr("Numbers: %2.2f or #,##0.00; dates: yyyy/mm/dd, or jalali:yyyy/mm/dd for the Jalali "
           "calendar; booleans: No,Yes"));
    const QString name = qs(row.name);
    const QString shown = box->currentText();
    // Both picking an entry and finishing typing write, but only when the text differs from what
    // was shown.
    const auto apply = [this, box, name, shown] {
        if (box->currentText() != shown) {
            write(name, box->currentText());
        }
    };
    connect(box, &QComboBox::activated, this, apply);
    connect(box->lineEdit(), &QLineEdit::editingFinished, this, apply);
    return box;
}

std::vector<DesignDataSet> PropertyBrowser::dataSets() const {
    std::vector<std::u16string> extra;
    // The names in m_extraDataSets are passed along with the report to designDataSetsOf.
    for (const QString& name : m_extraDataSets) {
        extra.push_back(name.toStdU16String());
    }
    return designDataSetsOf(m_model.report(), extra);
}

// The report's sets by user name; the choice sets DataSet to the set's Name as well.
QWidget* PropertyBrowser::dataSetEditor(const PropertyRow& row) {
    auto* box = new QComboBox;
    // An empty first entry allows the link to be cleared.
    box->addItem(QString());
    for (const DesignDataSet& set : dataSets()) {
        box->addItem(qs(set.userName));
    }
    // A current value that names no known set is added, so it stays shown.
    if (box->findText(qs(row.value)) < 0) {
        box->addItem(qs(row.value));
    }
    box->setCurrentText(qs(row.value));
    connect(box, &QComboBox::activated, this, [this, box] {
        if (m_object != nullptr) {
            // setDataSetOf receives the chosen user name, or an empty one from the first entry.
            m_model.setDataSetOf(*m_object, box->currentText().toStdU16String());
            changed();
        }
    });
    return box;
}

QWidget* PropertyBrowser::fieldListEditor(const PropertyRow& row) {
    // The field list is shown in its display form and converted back with fieldsForFile when
    // written.
    auto* line = new QLineEdit(qs(fieldsForDisplay(row.value)));
    line->setToolTip(tr("Field names, separated by ;"));
    const QString shown = line->text();
    const QString name = qs(row.name);
    connect(line, &QLineEdit::editingFinished, this, [this, line, name, shown] {
        if (line->text() != shown) {
            write(name, qs(fieldsForFile(line->text().toStdU16String())));
        }
    });
    return line;
}

// Any expression may be typed; the fields of the report's sets are offered.
QWidget* PropertyBrowser::conditionEditor(const PropertyRow& row) {
    auto* box = new QComboBox;
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // The choices are built by conditionChoicesOf from the same data sets, including the extra
    // ones.
    for (const std::u16string& choice : conditionChoicesOf(dataSets())) {
        box->addItem(qs(choice));
    }
    box->setCurrentText(qs(row.value));
    const QString name = qs(row.name);
    const QString shown = box->currentText();
    const auto apply = [this, box, name, shown] {
        if (box->currentText() != shown) {
            write(name, box->currentText());
        }
    };
    connect(box, &QComboBox::activated, this, apply);
    connect(box->lineEdit(), &QLineEdit::editingFinished, this, apply);
    return box;
}

// The child bands of the object's page, by name.
QWidget* PropertyBrowser::childBandEditor(const PropertyRow& row) {
    auto* box = new QComboBox;
    box->addItem(QString());
    // Offers only child bands of the same parent, never the object itself. Without a parent, only
    // the empty entry and the current value remain.
    if (const engine::ReportObject* page = m_object->parent()) {
        for (const auto& band : page->children()) {
            if (band->bandKind() == engine::BandKind::Child && band.get() != m_object) {
                box->addItem(qs(band->name()));
            }
        }
    }
    if (box->findText(qs(row.value)) < 0) {
        box->addItem(qs(row.value));
    }
    box->setCurrentText(qs(row.value));
    const QString name = qs(row.name);
    connect(box, &QComboBox::activated, this,
            [this, box, name] { write(name, box->currentText()); });
    return box;
}

QWidget* PropertyBrowser::paperSizeEditor(const PropertyRow& row) {
    auto* box = new QComboBox;
    // Text that is not a number reads as 0.
    const int current = QString::fromStdU16String(row.value).toInt();
    for (const PaperChoice& paper : paperChoices()) {
        box->addItem(paper.code == kCustomPaperSize ? tr("Custom") : qs(paper.name), paper.code);
    }
    const int index = box->findData(current);
    // A code that no paper choice has selects Custom.
    box->setCurrentIndex(index >= 0 ? index : box->findData(kCustomPaperSize));
    connect(box, &QComboBox::activated, this, [this, box] {
        if (m_object != nullptr) {
            // setPaperSize receives the paper code stored as the item's data.
            m_model.setPaperSize(*m_object, box->currentData().toInt());
            changed();
        }
    });
    return box;
}

QWidget* PropertyBrowser::orientationEditor(const PropertyRow& row) {
    auto* box = new QComboBox;
    box->addItem(tr("Portrait"), QStringLiteral("poPortrait"));
    box->addItem(tr("Landscape"), QStringLiteral("poLandscape"));
    // Any value but poLandscape shows as Portrait.
    box->setCurrentIndex(row.value == u"poLandscape" ? 1 : 0);
    connect(box, &QComboBox::activated, this, [this, box] {
        if (m_object != nullptr) {
            // Index 1 is Landscape, by the order of the two entries above.
            m_model.setLandscape(*m_object, box->currentIndex() == 1);
            changed();
        }
    });
    return box;
}

void PropertyBrowser::commitPendingEdit() {
    // Pushes through an edit still being typed. When focus is in a spin box's inner line edit, the
    // box parses its text first. Both kinds then get editingFinished, whose handlers write only a
    // changed value.
    QWidget* focused = focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focused)) {
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(line->parentWidget())) {
            spin->interpretText();
            emit spin->editingFinished();
        } else {
            emit line->editingFinished();
        }
    }
}

void PropertyBrowser::write(const QString& name, const QString& value) {
    // With no object shown, edits are dropped.
    if (m_object == nullptr) {
        return;
    }
    m_model.setProperty(*m_object, name.toStdU16String(), value.toStdU16String());
    changed();
}

void PropertyBrowser::changed() {
    // Listeners hear of the change at once; the rows are rebuilt later.
    emit propertyChanged();
    refreshLater();
}

// The editor that reported the change is still on the stack: rows are rebuilt afterwards.
void PropertyBrowser::refreshLater() {
    // Several changes before the timer fires lead to one rebuild.
    if (m_refreshPending) {
        return;
    }
    m_refreshPending = true;
    // A zero timer runs after the current handler returns, so the editor that wrote is deleted
    // only then. The rebuild shows m_object as it is at that moment.
    QTimer::singleShot(0, this, [this] {
        m_refreshPending = false;
        showObject(m_object);
    });
}

}  // namespace tarn::ui
