// The designer's and preview's language follows the locale: Persian texts and a right-to-left
// layout for a Persian locale, English otherwise (the QApplication comes from the preview tests).
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/builtins/Builtins.h"
#include "engine/ui/DataTreeWidget.h"
#include "engine/ui/DesignerDialog.h"
#include "engine/ui/FunctionTexts.h"
#include "engine/ui/Insertables.h"
#include "engine/ui/MemoEditorDialog.h"
#include "engine/ui/PersianWindows.h"
#include "engine/ui/PreviewDialog.h"
#include "engine/ui/PropertyBrowser.h"
#include "engine/ui/PropertyCatalog.h"
#include "engine/ui/PropertyTexts.h"
#include "engine/ui/ScriptEditor.h"
#include "engine/ui/UiTranslation.h"
#include "report/ReportModule.h"

namespace tarn::ui {
namespace {

struct LocaleCase {
    QLocale locale;
    bool persian;
};

class UiTranslationTest : public ::testing::TestWithParam<LocaleCase> {};

// The inspector's row of a property, found by the name files spell it with.
QTreeWidgetItem* propertyRow(const QTreeWidget& inspector, const QString& name) {
    for (int group = 0; group < inspector.topLevelItemCount(); ++group) {
        QTreeWidgetItem* parent = inspector.topLevelItem(group);
        for (int index = 0; index < parent->childCount(); ++index) {
            if (parent->child(index)->data(0, Qt::UserRole).toString() == name) {
                return parent->child(index);
            }
        }
    }
    return nullptr;
}

QString actionText(const QWidget& window, const char* name) {
    const auto* action = window.findChild<QAction*>(QLatin1String(name));
    return action != nullptr ? action->text() : QStringLiteral("<no action %1>").arg(name);
}

TEST_P(UiTranslationTest, WindowsSpeakTheLocalesLanguageAndReadInItsDirection) {
    const Qt::LayoutDirection applicationDirection = QGuiApplication::layoutDirection();
    const UiTranslation translation(GetParam().locale);
    const bool persian = GetParam().persian;
    EXPECT_EQ(translation.translated(), persian);

    report::ReportModule module;
    DesignerDialog designer(module.report, DesignerSettings{}, DialogControls{}, {});
    EXPECT_EQ(actionText(designer, "Save"),
              persian ? QStringLiteral("ذخیره") : QStringLiteral("Save"));
    EXPECT_EQ(actionText(designer, "Undo"),
              persian ? QStringLiteral("واگرد") : QStringLiteral("Undo"));
    EXPECT_EQ(designer.findChild<QToolButton*>(QStringLiteral("AddBand"))->text(),
              persian ? QStringLiteral("نوار") : QStringLiteral("Band"));
    EXPECT_EQ(designer.findChild<QToolButton*>(QStringLiteral("AddDataSet"))->text(),
              persian ? QStringLiteral("افزودن مجموعه داده") : QStringLiteral("Add Data Set"));
    EXPECT_EQ(designer.layoutDirection(), persian ? Qt::RightToLeft : Qt::LeftToRight);
    // The data tree sits in the window's direction, as the inspector beside it does.
    EXPECT_EQ(designer.dataTree()->layoutDirection(), designer.layoutDirection());
    EXPECT_EQ(designer.findChild<QToolBar*>(QStringLiteral("DesignerToolBar"))->layoutDirection(),
              designer.layoutDirection());
    // The script reads left to right whatever the language.
    EXPECT_EQ(designer.findChild<ScriptEditor*>()->layoutDirection(), Qt::LeftToRight);
    // Menus are windows of their own, so they do not take the designer's direction from it:
    // every one (Edit, Arrange, Band, the data sets', a colour's) must be given it.
    ASSERT_TRUE(designer.selectObject(u"Re1"));
    const QList<QMenu*> menus = designer.findChildren<QMenu*>();
    EXPECT_GE(menus.size(), 5);
    for (const QMenu* menu : menus) {
        const QString first =
            menu->actions().isEmpty() ? QString() : menu->actions().front()->text();
        EXPECT_EQ(menu->layoutDirection(), designer.layoutDirection()) << first.toStdString();
    }
    // Properties and their values keep the names files and scripts use, with a Persian caption.
    const QTreeWidgetItem* align =
        propertyRow(*designer.propertyBrowser(), QStringLiteral("HAlign"));
    ASSERT_NE(align, nullptr);
    const QString isolatedAlign = QChar(0x2068) + QStringLiteral("HAlign") + QChar(0x2069);
    EXPECT_EQ(align->text(0), persian ? QStringLiteral("ترازِ افقی (%1)").arg(isolatedAlign)
                                      : QStringLiteral("HAlign"));
    const auto* choices =
        qobject_cast<QComboBox*>(designer.propertyBrowser()->editorOf(QStringLiteral("HAlign")));
    ASSERT_NE(choices, nullptr);
    const QString isolatedLeft = QChar(0x2068) + QStringLiteral("haLeft") + QChar(0x2069);
    EXPECT_EQ(choices->itemText(choices->findData(QStringLiteral("haLeft"))),
              persian ? QStringLiteral("چپ‌چین (%1)").arg(isolatedLeft)
                      : QStringLiteral("haLeft"));
    // Trees and lists are mirrored with the window; the declarations in them keep their order.
    EXPECT_EQ(designer.functionTree()->layoutDirection(), designer.layoutDirection());
    const MemoEditorDialog memoEditor(QString(), false, insertablesOf(module.report, {}));
    EXPECT_EQ(memoEditor.insertables()->layoutDirection(), designer.layoutDirection());
    // Function categories and descriptions in the window's language.
    const QList<QTreeWidgetItem*> text = designer.functionTree()->findItems(
        persian ? QStringLiteral("متن") : QStringLiteral("Text"), Qt::MatchExactly);
    ASSERT_EQ(text.size(), 1);
    // A description that opens with a parameter's name still starts from the right.
    const QString rightToLeftMark = persian ? QString(QChar(0x200F)) : QString();
    constexpr char16_t kPersianLength[] =
        u"تعداد نویسه‌های یک متن، "
        u"یا عنصرهای یک آرایه";
    const QString length =
        persian ? QString::fromUtf16(kPersianLength)
                : QStringLiteral("Number of characters of a text, or of elements of an array");
    EXPECT_EQ(text.front()->child(0)->text(1), rightToLeftMark + length);

    PreviewDialog preview({}, PreviewOptions{});
    EXPECT_EQ(preview.windowTitle(),
              persian ? QStringLiteral("پیش‌نمایش") : QStringLiteral("Preview"));
    EXPECT_EQ(preview.layoutDirection(), persian ? Qt::RightToLeft : Qt::LeftToRight);

    // The program's other windows keep their layout: Qt's own Persian texts must not turn the
    // whole application around.
    EXPECT_EQ(QGuiApplication::layoutDirection(), applicationDirection);
}

TEST(UiTranslationLifetimeTest, EnglishReturnsWhenTheTranslationEnds) {
    { const UiTranslation persian(QLocale(QLocale::Persian, QLocale::Iran)); }
    report::ReportModule module;
    DesignerDialog designer(module.report, DesignerSettings{}, DialogControls{}, {});
    EXPECT_EQ(actionText(designer, "Save"), QStringLiteral("Save"));
    EXPECT_EQ(designer.layoutDirection(), Qt::LeftToRight);
}

// The numbers the windows write themselves (zoom, grid, page count) are in the locale's digits,
// as those the author types into the inspector are.
TEST(UiTranslationDigitsTest, PersianWindowsShowTheirNumbersInPersianDigits) {
    {
        const PersianWindows persian;
        report::ReportModule module;
        DesignerDialog designer(module.report, DesignerSettings{}, DialogControls{}, {});
        const auto* zoom = designer.findChild<QComboBox*>(QStringLiteral("DesignZoom"));
        EXPECT_EQ(zoom->currentText(), QStringLiteral("۱۰۰٪"));
        const auto* grid = designer.findChild<QComboBox*>(QStringLiteral("DesignGrid"));
        EXPECT_EQ(grid->itemText(grid->findData(2.5)),
                  QStringLiteral("شبکه ۲٫۵ میلی‌متر"));
        PreviewDialog preview({engine::PreparedPage{}}, PreviewOptions{});
        QStringList labels;
        for (const QLabel* label : preview.findChildren<QLabel*>()) {
            labels.append(label->text().trimmed());
        }
        EXPECT_TRUE(labels.contains(QStringLiteral("از ۱"))) << labels.join(u'|').toStdString();
        EXPECT_TRUE(labels.contains(QStringLiteral("۱۰۰٪"))) << labels.join(u'|').toStdString();
    }
}

// Where the text of a menu's item lies: how far its ink is from the item's left and right edges.
struct InkMargins {
    int left = -1;
    int right = -1;
};

InkMargins inkOf(QMenu& menu, QAction* action) {
    menu.ensurePolished();
    menu.adjustSize();
    const QImage image = menu.grab().toImage();
    // The item without the menu's frame; its most common shade is the background.
    const QRect item = menu.actionGeometry(action).adjusted(4, 1, -4, -1);
    std::map<int, int> shades;
    for (int x = item.left(); x <= item.right(); ++x) {
        for (int y = item.top(); y <= item.bottom(); ++y) {
            ++shades[image.pixelColor(x, y).lightness()];
        }
    }
    const int background =
        std::max_element(shades.begin(), shades.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    InkMargins ink;
    for (int x = item.left(); x <= item.right(); ++x) {
        for (int y = item.top(); y <= item.bottom(); ++y) {
            if (std::abs(image.pixelColor(x, y).lightness() - background) > 80) {
                ink.left = ink.left < 0 ? x - item.left() : ink.left;
                ink.right = item.right() - x;
                break;
            }
        }
    }
    return ink;
}

// The styles would draw a right-to-left menu's texts from its left edge, so the Edit menu's
// short items sat at the left while the window read from the right.
TEST(UiTranslationMenuTest, APersianMenusTextsStartAtItsRightEdge) {
    const UiTranslation persian(QLocale(QLocale::Persian, QLocale::Iran));
    report::ReportModule module;
    DesignerDialog designer(module.report, DesignerSettings{}, DialogControls{}, {});
    for (const char* button : {"EditMenu", "ArrangeMenu"}) {
        QMenu* menu = designer.findChild<QToolButton*>(QLatin1String(button))->menu();
        // The menu's shortest item without keys (which a right-to-left menu shows at its left
        // edge): its text starts well clear of the other edge, whatever room the style keeps
        // for check marks beside it.
        QAction* shortest = nullptr;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->shortcut().isEmpty() &&
                (!shortest || action->text().size() < shortest->text().size())) {
                shortest = action;
            }
        }
        ASSERT_NE(shortest, nullptr) << button;
        const InkMargins ink = inkOf(*menu, shortest);
        ASSERT_GE(ink.left, 0) << button;
        EXPECT_LT(ink.right, ink.left) << button << ": " << shortest->text().toStdString();
    }
}

// The built-ins' categories and descriptions, and the catalogue's properties and choices, each
// have a Persian text: a function or property added without one is found here.
TEST(UiTranslationTablesTest, EveryFunctionAndPropertyHasItsPersianText) {
    const UiTranslation persian(QLocale(QLocale::Persian, QLocale::Iran));
    for (const script::BuiltinFunction& function : script::builtinFunctions()) {
        if (function.description.empty()) {
            continue;  // an operator's helper, not listed
        }
        const QString english =
            QString::fromUtf16(function.description.data(), qsizetype(function.description.size()));
        EXPECT_NE(FunctionTexts::description(function.description), english)
            << english.toStdString();
        EXPECT_NE(FunctionTexts::category(function.category),
                  QString::fromUtf16(function.category.data(), qsizetype(function.category.size())))
            << english.toStdString();
    }
    for (const char16_t* className :
         {u"TfrxMemoView", u"TfrxLineView", u"TfrxShapeView", u"TfrxMasterData", u"TfrxGroupHeader",
          u"TfrxPageHeader", u"TfrxReportPage", u"TfrxReport", u"TfrxUserDataSet",
          u"TfrxPictureView", u"TfrxCheckBoxView"}) {
        for (const PropertySpec& property : propertySpecsOf(engine::ReportObject(className))) {
            EXPECT_FALSE(PropertyTexts::propertyCaption(property.name).isEmpty())
                << QString::fromUtf16(property.name.data(), qsizetype(property.name.size()))
                       .toStdString();
            for (std::u16string_view choice : property.choices) {
                EXPECT_FALSE(PropertyTexts::choiceCaption(choice).isEmpty())
                    << QString::fromUtf16(choice.data(), qsizetype(choice.size())).toStdString();
            }
        }
    }
}

// Every text of the windows has its Persian translation: none is left unfinished or empty.
TEST(UiTranslationFileTest, EveryTextIsTranslated) {
    QFile file(QStringLiteral(TARN_UI_TRANSLATION));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString source;
    int messages = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            ++messages;
            const bool unfinished =
                xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            const QString translation =
                xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            EXPECT_FALSE(unfinished || translation.isEmpty()) << source.toStdString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(messages, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, UiTranslationTest,
    ::testing::Values(LocaleCase{QLocale(QLocale::Persian, QLocale::Iran), true},
                      LocaleCase{QLocale(QLocale::Persian, QLocale::Afghanistan), true},
                      LocaleCase{QLocale(QLocale::English, QLocale::UnitedStates), false},
                      LocaleCase{QLocale(QLocale::German, QLocale::Germany), false},
                      LocaleCase{QLocale(QLocale::Arabic, QLocale::SaudiArabia), false}));

}  // namespace
}  // namespace tarn::ui
