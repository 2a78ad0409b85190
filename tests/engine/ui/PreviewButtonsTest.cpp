// The preview's button list: names in brackets, the numeric form, pbNoClose.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/PreviewButtons.h"

namespace tarn::ui {
namespace {

// Each enumerator's value is used directly as its bit, so OR-ing the results gives the 16-bit mask
// that bits() is compared with.
constexpr std::uint16_t bit(PreviewButton button) {
    return static_cast<std::uint16_t>(button);
}

struct ButtonsCase {
    std::u16string list;
    std::uint16_t expected;
};

TEST(PreviewButtonsTest, ListsAndNumbersGiveTheButtons) {
    // Only these six buttons, plus Close, have a bit. The first list names fourteen buttons but
    // yields just this set and Close, so names such as pbLoad or pbTools add nothing.
    const std::uint16_t all = bit(PreviewButton::Print) | bit(PreviewButton::Export) |
                              bit(PreviewButton::Zoom) | bit(PreviewButton::Find) |
                              bit(PreviewButton::PageSetup) | bit(PreviewButton::Navigator);
    // Close is added unless pbNoClose is listed, so both an empty string and "[]" give Close
    // alone. A space after a comma is accepted. A number is read as a set of flags: 4095, the low
    // twelve bits, gives every modelled button plus Close.
    const ButtonsCase cases[] = {
        {u"[pbPrint,pbLoad,pbSave,pbExport,pbZoom,pbFind,pbOutline,pbPageSetup,pbTools,pbEdit,"
         u"pbNavigator,pbExportQuick,pbCopy,pbSelection]",
         static_cast<std::uint16_t>(all | bit(PreviewButton::Close))},
        {u"[pbPrint, pbZoom]",
         static_cast<std::uint16_t>(bit(PreviewButton::Print) | bit(PreviewButton::Zoom) |
                                    bit(PreviewButton::Close))},
        {u"[pbNavigator,pbNoClose]", bit(PreviewButton::Navigator)},
        {u"[]", bit(PreviewButton::Close)},
        {u"", bit(PreviewButton::Close)},
        {u"4095", static_cast<std::uint16_t>(all | bit(PreviewButton::Close))},
        {u"1", static_cast<std::uint16_t>(bit(PreviewButton::Print) | bit(PreviewButton::Close))},
        {u"5120", bit(PreviewButton::Navigator)},  // pbNavigator and pbNoClose
    };
    // The failure message narrows each UTF-16 unit to char, which is readable here because every
    // list is ASCII.
    for (const ButtonsCase& row : cases) {
        EXPECT_EQ(PreviewButtons::parse(row.list).bits(), row.expected)
            << std::string(row.list.begin(), row.list.end());
    }
}

}  // namespace
}  // namespace tarn::ui
