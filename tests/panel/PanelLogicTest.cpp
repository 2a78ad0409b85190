// The panel window's decisions without any widget: the service display, closing, the tray
// toggle, the order of the first show and the service program's call and log text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/PanelLogic.h"
#include "panel/PanelTexts.h"
#include "platform/service/ServiceRegistration.h"

namespace tarn::panel {
namespace {

TEST(PanelLogicTest, ServiceDisplayFollowsTheQueryResult) {
    const ServiceDisplay off{false, {255, 0, 0}, u"خاموش", 0, u"غیر فعال (خاموش)"};
    const ServiceDisplay on{true, {0, 255, 0}, u"فعال", 1, u"فعال"};
    EXPECT_EQ(serviceDisplay(0), off);
    EXPECT_EQ(serviceDisplay(1), on);
    EXPECT_EQ(serviceDisplay(-1), on);  // any result but 0 reads as running
}

TEST(PanelLogicTest, CloseDecisionTable) {
    struct Case {
        bool visible, ticked, tray;
        CloseAction expected;
    };
    const Case cases[] = {
        {true, true, true, CloseAction::HideToTray}, {true, true, false, CloseAction::Minimise},
        {true, false, true, CloseAction::Allow},     {true, false, false, CloseAction::Allow},
        {false, true, true, CloseAction::Allow},     {false, true, false, CloseAction::Allow},
        {false, false, true, CloseAction::Allow},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(closeDecision(c.visible, c.ticked, c.tray), c.expected)
            << c.visible << c.ticked << c.tray;
    }
}

TEST(PanelLogicTest, TrayDoubleClickTogglesAVisibleNormalWindowOnly) {
    EXPECT_EQ(trayDoubleClickAction(true, false), TrayToggle::Hide);
    EXPECT_EQ(trayDoubleClickAction(true, true), TrayToggle::ShowNormal);
    EXPECT_EQ(trayDoubleClickAction(false, false), TrayToggle::ShowNormal);
    EXPECT_EQ(trayDoubleClickAction(false, true), TrayToggle::ShowNormal);
}

TEST(PanelLogicTest, CheckBoxCommandsStopAtTheNestingLimit) {
    EXPECT_TRUE(checkBoxCommandAllowed(0));
    EXPECT_TRUE(checkBoxCommandAllowed(kMaxCheckBoxNesting - 1));
    EXPECT_FALSE(checkBoxCommandAllowed(kMaxCheckBoxNesting));
}

class RecordingActions final : public FirstShowActions {
public:
    explicit RecordingActions(bool bindSucceeds) : m_bindSucceeds(bindSucceeds) {}
    bool bindListener() override {
        steps.push_back("bind");
        return m_bindSucceeds;
    }
    void refreshServiceStatus() override { steps.push_back("refresh"); }
    void appendServiceMessage() override { steps.push_back("message"); }
    void loadSettings() override { steps.push_back("load"); }
    void reportSecondCopy() override { steps.push_back("already running"); }
    void closeWindow() override { steps.push_back("close"); }
    std::vector<std::string> steps;

private:
    bool m_bindSucceeds;
};

TEST(PanelLogicTest, FirstShowBindsThenRefreshesShowsTheMessageAndLoadsOnce) {
    RecordingActions actions(true);
    bool firstShow = true;
    EXPECT_EQ(runFirstShow(firstShow, actions), FirstShowOutcome::Listening);
    EXPECT_EQ(actions.steps, (std::vector<std::string>{"bind", "refresh", "message", "load"}));
    EXPECT_FALSE(firstShow);
    EXPECT_EQ(runFirstShow(firstShow, actions), FirstShowOutcome::AlreadyDone);
    EXPECT_EQ(actions.steps.size(), 4u);
}

TEST(PanelLogicTest, SecondCopyNeverTouchesTheService) {
    RecordingActions actions(false);
    bool firstShow = true;
    EXPECT_EQ(runFirstShow(firstShow, actions), FirstShowOutcome::SecondCopy);
    EXPECT_EQ(actions.steps, (std::vector<std::string>{"bind", "already running", "close"}));
}

TEST(PanelLogicTest, ServiceProgramCallNamesTheProgramBesideThePanel) {
    EXPECT_EQ(serviceProgramCall("/opt/tarn", true),
              (ServiceProgramCall{"/opt/tarn/backup_agent", u"/install"}));
    EXPECT_EQ(serviceProgramCall("/opt/tarn", false),
              (ServiceProgramCall{"/opt/tarn/backup_agent", u"/uninstall"}));
}

TEST(PanelLogicTest, ElevatedRunLogTextTellsTheOutcome) {
    const ServiceProgramCall install{"/opt/tarn/backup_agent", u"/install"};
    const ServiceProgramCall remove{"/opt/tarn/backup_agent", u"/uninstall"};
    EXPECT_EQ(elevatedRunLogText({true, 0, {}}, install), u"Service installed successfully");
    EXPECT_EQ(elevatedRunLogText({true, 0, {}}, remove), platform::kServiceUninstalledMessage);
    EXPECT_EQ(elevatedRunLogText({true, 1, {}}, install),
              u"backup_agent /install failed (exit code 1)");
    EXPECT_EQ(elevatedRunLogText({false, 0, u"The operation was canceled by the user."}, remove),
              u"backup_agent /uninstall: The operation was canceled by the user.");
}

TEST(PanelLogicTest, LogLineTextDropsTheEndingLineBreaks) {
    EXPECT_EQ(logLineText(u"installed\nTarn_Backup\r\n\n"), u"installed\nTarn_Backup");
    EXPECT_EQ(logLineText(u"\n\n"), u"");
    EXPECT_EQ(logLineText(u""), u"");
}

TEST(PanelLogicTest, FieldHintsStartWithTheExampleWords) {
    for (std::u16string_view hint :
         {kTempFolderHint, kDataFolderHint, kArchiveFolderHint, kLedgerNameHint}) {
        EXPECT_TRUE(hint.starts_with(kExamplePrefix));
    }
    EXPECT_EQ(
        std::u16string_view(kTempFolderHint).substr(std::u16string_view(kExamplePrefix).size()),
        u" \rC:\\Tarn6\\A1\\Mob");
    EXPECT_EQ(
        std::u16string_view(kLedgerNameHint).substr(std::u16string_view(kExamplePrefix).size()),
        u"\rA1");
}

}  // namespace
}  // namespace tarn::panel
