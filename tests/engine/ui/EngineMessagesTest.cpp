// The engine's failures as the windows word them: the table of the engine's messages in Persian
// with their names kept, and the place (file, line, column) isolated from a right-to-left
// sentence, in the locale's digits.
#include <gtest/gtest.h>

#include <QLocale>
#include <optional>

#include "engine/ui/DesignerDialog.h"
#include "engine/ui/EngineMessages.h"
#include "engine/ui/PersianWindows.h"
#include "engine/ui/ScriptEditor.h"
#include "engine/ui/UiTranslation.h"
#include "report/ReportModule.h"

namespace tarn::ui {
namespace {

struct MessageCase {
    const char* name;
    const char* english;
    const char16_t* persian;  // ⟨ and ⟩ stand for U+2068 and U+2069, ⇐ for U+200F
};

QString marked(const char16_t* text) {
    return QString::fromUtf16(text)
        .replace(QStringLiteral("⟨"), QChar(0x2068))
        .replace(QStringLiteral("⟩"), QChar(0x2069))
        .replace(QStringLiteral("⇐"), QChar(0x200F));
}

TEST(EngineMessagesTest, PersianKeepsTheNamesAndTranslatesWhatItKnows) {
    const MessageCase cases[] = {
        {"identifier", "Unknown identifier 'Totl'", u"⇐شناسهٔ ناشناخته '⟨Totl⟩'"},
        {"parser tokens", "Expected ';' but found end of file",
         u"⇐اینجا ⟨';'⟩ می‌آید اما ⟨پایان فایل⟩ آمده است"},
        {"arguments", "Not enough arguments in call to 'Copy': at least 2 expected, 1 given",
         u"⇐آرگومان‌های فراخوانی '⟨Copy⟩' کم است: "
         u"دست‌کم ⟨2⟩ لازم است، ⟨1⟩ داده شده"},
        {"object prefix", "Memo1: Division by zero", u"⇐⟨Memo1⟩: تقسیم بر صفر"},
        {"warning of the layout", "StretchMode smActualHeight is not laid out yet",
         u"⇐⟨StretchMode⟩ ⟨smActualHeight⟩ هنوز چیده نمی‌شود"},
        {"rich text left out",
         "rich text: its characters of code page 1251 are read as code page 1252",
         u"⇐متن قالب‌دار: "
         u"نویسه‌های صفحه‌کد ⟨1251⟩ "
         u"در آن با صفحه‌کد 1252 "
         u"خوانده می‌شوند"},
        {"nested", "the data set Ledger: cannot read the report file",
         u"⇐مجموعه دادهٔ ⟨Ledger⟩: ⟨فایل گزارش خوانده نشد⟩"},
        {"unknown stays", "Something the table does not know",
         u"Something the table does not know"},
    };
    const PersianWindows persian;
    for (const MessageCase& row : cases) {
        EXPECT_EQ(EngineMessages::translated(row.english), marked(row.persian))
            << row.name << ": " << EngineMessages::translated(row.english).toStdString();
    }
}

TEST(EngineMessagesTest, EnglishStaysAsTheEngineWordsIt) {
    EXPECT_EQ(EngineMessages::translated("Memo1: Division by zero"),
              QStringLiteral("Memo1: Division by zero"));
    EXPECT_EQ(EngineMessages::placed(QStringLiteral("rep1.fr3"), EngineMessages::LineOf::Script, 6,
                                     20, QStringLiteral("Division by zero")),
              QStringLiteral("rep1.fr3, script line 6, column 20: Division by zero"));
    EXPECT_EQ(EngineMessages::placed(QStringLiteral("inc.pas"), EngineMessages::LineOf::File, 3, 0,
                                     QStringLiteral("Invalid number")),
              QStringLiteral("inc.pas, line 3: Invalid number"));
}

// A Latin file name first would make the sentence read left to right, the numbers beside it in
// the wrong order: isolated, the sentence starts with its first Persian word.
TEST(EngineMessagesTest, PersianPlaceIsolatesTheFileTheNumbersAndTheMessage) {
    const PersianWindows persian;
    const QString text =
        EngineMessages::placed(QStringLiteral("rep1.fr3"), EngineMessages::LineOf::Script, 6, 20,
                               EngineMessages::translated("Division by zero"));
    EXPECT_EQ(text, marked(u"⇐⟨rep1.fr3⟩، سطر ⟨۶⟩ اسکریپت، ستون ⟨۲۰⟩: "
                           u"⟨⇐تقسیم بر صفر⟩"));
    EXPECT_TRUE(text.isRightToLeft());
    EXPECT_EQ(EngineMessages::placed(QStringLiteral("a.pas"), EngineMessages::LineOf::File, 12, 0,
                                     QStringLiteral("x")),
              marked(u"⇐⟨a.pas⟩، سطر ⟨۱۲⟩: ⟨x⟩"));
}

// What the author reads under the script after Check (the text Run's error box shows).
TEST(EngineMessagesTest, PersianDesignerNamesTheScriptPlaceInPersian) {
    const PersianWindows persian;
    report::ReportModule module;
    module.report.setFileName("rep1.fr3");
    DesignerDialog designer(module.report, DesignerSettings{}, DialogControls{}, {});
    designer.scriptEditor()->setPlainText(QStringLiteral("{\n  x := 1;\n}"));
    const QString text = designer.checkScript();
    EXPECT_EQ(
        text,
        marked(u"⇐⟨rep1.fr3⟩، سطر ⟨۲⟩ اسکریپت، ستون ⟨۵⟩: "
               u"⟨⇐اینجا ⟨';'⟩ می‌آید اما ⟨':'⟩ آمده است⟩"))
        << text.toStdString();
    EXPECT_TRUE(text.isRightToLeft()) << text.toStdString();
}

}  // namespace
}  // namespace tarn::ui
