// Copied designer objects as the system clipboard carries them: what goes out comes back whole,
// and text that is not a designer clipboard, or holds what a report page cannot take, is refused.
#include <gtest/gtest.h>

#include <string>

#include "engine/report/ObjectKind.h"
#include "engine/ui/CopiedObjects.h"

namespace tarn::ui {
namespace {

using engine::ReportObject;

// Builds a memo view with an attribute no view reads, Vendor.Extra, so the round trip below shows
// that every attribute comes back, not only the known ones.
std::unique_ptr<ReportObject> memo(std::u16string name, std::u16string text) {
    auto object = std::make_unique<ReportObject>(u"TfrxMemoView");
    object->setAttribute(u"Name", std::move(name));
    object->setAttribute(u"Text", std::move(text));
    object->setAttribute(u"Width", u"100");
    object->setAttribute(u"Vendor.Extra", u"kept");
    return object;
}

TEST(CopiedObjectsTest, AViewAndABandWithItsViewsComeBackWhole) {
    std::vector<CopiedObject> out;
    // The text mixes Arabic letters, a CR LF pair and the markup characters < & " >, which the
    // encoding must carry through unchanged; of the place, the fractional left 12.5 and top 340.25
    // are checked on the way back.
    out.push_back({memo(u"Memo1", u"جمع\r\n<&\">"), u"MasterData1", {12.5, 340.25, 100, 0}});
    auto band = std::make_unique<ReportObject>(u"TfrxMasterData");
    band->setAttribute(u"Name", u"MasterData2");
    band->addChild(memo(u"Memo2", u"inside"));
    // A copied band has an empty band name, and its child memo travels inside it rather than as a
    // separate entry.
    out.push_back({std::move(band), u"", {37.8, 75.6, 718, 30}});

    // Encoding and then decoding is the clipboard round trip; an empty optional would mean the
    // text was refused.
    const std::optional<std::vector<CopiedObject>> back =
        decodeCopiedObjects(encodeCopiedObjects(out));
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 2U);
    const CopiedObject& view = back->at(0);
    EXPECT_EQ(view.object->className(), u"TfrxMemoView");
    // Compares the whole attribute set, so Vendor.Extra and the escaped text must both survive.
    EXPECT_EQ(view.object->attributes(), out[0].object->attributes());
    EXPECT_EQ(view.bandName, u"MasterData1");
    EXPECT_DOUBLE_EQ(view.place.left, 12.5);
    EXPECT_DOUBLE_EQ(view.place.top, 340.25);
    const CopiedObject& copiedBand = back->at(1);
    // For the band, its kind is checked as well as its class name.
    EXPECT_EQ(copiedBand.object->kind(), engine::ObjectKind::Band);
    EXPECT_EQ(copiedBand.bandName, u"");
    ASSERT_EQ(copiedBand.object->children().size(), 1U);
    EXPECT_EQ(copiedBand.object->children().front()->attribute(u"Text"), u"inside");
}

TEST(CopiedObjectsTest, RefusesWhatIsNoDesignerClipboard) {
    // Each text is refused for its own reason: not markup at all, cut off, no copied object, a
    // report page or dialog page where a view belongs, a header nested in a band, a Datasets
    // element, a missing Left, a Left of nan or a Top of inf, two objects in one wrapper, or an
    // object outside any wrapper.
    const char* const refused[] = {
        "",
        "just some text from an editor",
        "<html><body>a web page</body></html>",
        "<TfrxReport><TarnCopiedObject Left=\"1\" Top=\"2\"><TfrxMemoView",  // cut short
        "<TfrxReport/>",                                                     // no objects
        // a whole report file: its pages are no objects to paste
        "<TfrxReport><TfrxReportPage Name=\"Page1\"/></TfrxReport>",
        "<TfrxReport><TarnCopiedObject Left=\"1\" Top=\"2\"><TfrxReportPage Name=\"P\"/>"
        "</TarnCopiedObject></TfrxReport>",
        "<TfrxReport><TarnCopiedObject Left=\"1\" Top=\"2\"><TfrxMasterData Name=\"B\">"
        "<TfrxHeader Name=\"C\"/></TfrxMasterData></TarnCopiedObject></TfrxReport>",
        "<TfrxReport><TarnCopiedObject Left=\"1\" Top=\"2\"><TfrxMemoView Name=\"M\">"
        "<TfrxDialogPage Name=\"D\"/></TfrxMemoView></TarnCopiedObject></TfrxReport>",
        "<TfrxReport><TarnCopiedObject Left=\"1\" Top=\"2\"><Datasets/></TarnCopiedObject>"
        "</TfrxReport>",
        "<TfrxReport><TarnCopiedObject Top=\"2\"><TfrxMemoView Name=\"M\"/></TarnCopiedObject>"
        "</TfrxReport>",
        "<TfrxReport><TarnCopiedObject Left=\"nan\" Top=\"2\"><TfrxMemoView Name=\"M\"/>"
        "</TarnCopiedObject></TfrxReport>",
        "<TfrxReport><TarnCopiedObject Left=\"1\" Top=\"inf\"><TfrxMemoView Name=\"M\"/>"
        "</TarnCopiedObject></TfrxReport>",
        "<TfrxReport><TarnCopiedObject Left=\"1\" Top=\"2\"><TfrxMemoView Name=\"M\"/>"
        "<TfrxMemoView Name=\"N\"/></TarnCopiedObject></TfrxReport>",
        // one good object does not carry a bad one in with it
        "<TfrxReport><TarnCopiedObject Left=\"1\" Top=\"2\"><TfrxMemoView Name=\"M\"/>"
        "</TarnCopiedObject><TfrxMemoView Name=\"Loose\"/></TfrxReport>",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        // No entry may yield even a partial list; SCOPED_TRACE prints the text that was wrongly
        // accepted.
        EXPECT_FALSE(decodeCopiedObjects(text).has_value());
    }
}

}  // namespace
}  // namespace tarn::ui
