// Properties kept in order, typed reads with fallbacks, children and names.
#include <gtest/gtest.h>

#include "engine/report/ReportObject.h"

namespace tarn::engine {
namespace {

// The kind comes from the class name alone. Memo, band and page classes get their own kinds (a
// band also gets its band kind), the gauge and edit control classes are OtherView, and Datasets is
// Other.
TEST(ReportObjectTest, ClassifiesByClassName) {
    EXPECT_EQ(ReportObject(u"TfrxMemoView").kind(), ObjectKind::Memo);
    EXPECT_EQ(ReportObject(u"TfrxMasterData").kind(), ObjectKind::Band);
    EXPECT_EQ(ReportObject(u"TfrxMasterData").bandKind(), BandKind::MasterData);
    EXPECT_EQ(ReportObject(u"TfrxGaugeView").kind(), ObjectKind::OtherView);
    EXPECT_EQ(ReportObject(u"TfrxEditControl").kind(), ObjectKind::OtherView);
    EXPECT_EQ(ReportObject(u"Datasets").kind(), ObjectKind::Other);
    EXPECT_EQ(ReportObject(u"TfrxDialogPage").kind(), ObjectKind::DialogPage);
}

// Setting an existing name replaces its value in place, keeping its first position. The typed
// setters store 3.5 and False as text. Removing reports whether the name was present, so a second
// removal returns false.
TEST(ReportObjectTest, KeepsPropertyOrderWhenValuesChange) {
    ReportObject memo(u"TfrxMemoView");
    memo.setAttribute(u"Name", u"Memo1");
    memo.setAttribute(u"Zeta", u"1");
    memo.setNumber(u"Left", 3.5);
    memo.setAttribute(u"Zeta", u"2");
    memo.setBoolean(u"WordWrap", false);
    const std::vector<Attribute> expected{
        {u"Name", u"Memo1"}, {u"Zeta", u"2"}, {u"Left", u"3.5"}, {u"WordWrap", u"False"}};
    EXPECT_EQ(memo.attributes(), expected);
    EXPECT_TRUE(memo.removeAttribute(u"Zeta"));
    EXPECT_FALSE(memo.removeAttribute(u"Zeta"));
    EXPECT_EQ(memo.attributes().size(), 3u);
}

// Typed reads accept a decimal comma, and a missing or unparsable value gives the fallback passed
// in. Here Top "oops" gives 7, WordWrap "maybe" gives true and a missing integer gives -1.
TEST(ReportObjectTest, TypedReadsFallBackOnBadText) {
    ReportObject memo(u"TfrxMemoView");
    memo.setAttribute(u"Left", u"18,89765");
    memo.setAttribute(u"Top", u"oops");
    memo.setAttribute(u"Visible", u"False");
    memo.setAttribute(u"WordWrap", u"maybe");
    memo.setAttribute(u"Color", u"536870911");
    EXPECT_DOUBLE_EQ(memo.left(), 18.89765);
    EXPECT_DOUBLE_EQ(memo.number(u"Top", 7), 7);
    EXPECT_FALSE(memo.visible());
    EXPECT_TRUE(memo.boolean(u"WordWrap", true));
    EXPECT_EQ(memo.integer(u"Color"), 536870911);
    EXPECT_EQ(memo.integer(u"Missing", -1), -1);
}

// findObject searches the object's descendants by Name without regard to case, and gives null for
// an unknown or empty name. addChild sets each child's parent.
TEST(ReportObjectTest, FindsNamesWithoutRegardToCase) {
    ReportObject page(u"TfrxReportPage");
    page.setAttribute(u"Name", u"Page1");
    auto& band = page.addChild(u"TfrxMasterData");
    band.setAttribute(u"Name", u"MasterData1");
    auto& memo = band.addChild(u"TfrxMemoView");
    memo.setAttribute(u"Name", u"Re1");
    EXPECT_EQ(page.findObject(u"RE1"), &memo);
    EXPECT_EQ(page.findObject(u"masterdata1"), &band);
    EXPECT_EQ(page.findObject(u"Re2"), nullptr);
    EXPECT_EQ(page.findObject(u""), nullptr);
    EXPECT_EQ(memo.parent(), &band);
}

// deepCopy makes new children whose parent is the copy, so editing the copy leaves the source as
// it was.
TEST(ReportObjectTest, DeepCopyIsIndependent) {
    ReportObject page(u"TfrxReportPage");
    page.addChild(u"TfrxMemoView").setAttribute(u"Text", u"a");
    auto copy = page.deepCopy();
    copy->children()[0]->setAttribute(u"Text", u"b");
    EXPECT_EQ(page.children()[0]->attribute(u"Text"), u"a");
    EXPECT_EQ(copy->children()[0]->parent(), copy.get());
}

}  // namespace
}  // namespace tarn::engine
