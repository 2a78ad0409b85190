// The panel window's decisions as plain values; the widgets only carry them out.
#include "panel/PanelLogic.h"

#include "panel/PanelTexts.h"
#include "platform/service/ServiceRegistration.h"

namespace tarn::panel {

// Any nonzero "is_run" result counts as running; only 0 shows the service as off.
ServiceDisplay serviceDisplay(int isRunResult) {
    if (isRunResult != 0) {
        return {true, kServiceOnColour, kServiceOnLabel, kServiceOnImage, kServiceOnBalloon};
    }
    return {false, kServiceOffColour, kServiceOffLabel, kServiceOffImage, kServiceOffBalloon};
}

// A hidden window or an unticked box always lets the close through; for example, visible, ticked
// and no tray gives Minimise.
CloseAction closeDecision(bool windowVisible, bool checkBoxTicked, bool trayAvailable) {
    if (!windowVisible || !checkBoxTicked) {
        return CloseAction::Allow;
    }
    return trayAvailable ? CloseAction::HideToTray : CloseAction::Minimise;
}

// A visible window that is minimised is shown at normal size rather than hidden.
TrayToggle trayDoubleClickAction(bool windowVisible, bool windowMinimised) {
    return windowVisible && !windowMinimised ? TrayToggle::Hide : TrayToggle::ShowNormal;
}

// Depths 0 through 7 pass; from 8 on, a change of the box only shows.
bool checkBoxCommandAllowed(int nesting) {
    return nesting < kMaxCheckBoxNesting;
}

FirstShowOutcome runFirstShow(bool& firstShow, FirstShowActions& actions) {
    if (!firstShow) {
        return FirstShowOutcome::AlreadyDone;
    }
    // The flag is cleared before any action runs, so any later call returns AlreadyDone, even
    // after a failed bind or a throwing action.
    firstShow = false;
    if (!actions.bindListener()) {
        actions.reportSecondCopy();
        actions.closeWindow();
        return FirstShowOutcome::SecondCopy;
    }
    actions.refreshServiceStatus();
    actions.appendServiceMessage();
    actions.loadSettings();
    return FirstShowOutcome::Listening;
}

ServiceProgramCall serviceProgramCall(const std::filesystem::path& folder, bool install) {
    return {folder / kServiceProgramName, install ? kInstallSwitch : kUninstallSwitch};
}

std::u16string elevatedRunLogText(const platform::ElevatedRun& run,
                                  const ServiceProgramCall& call) {
    const std::u16string program = call.program.filename().u16string();
    if (!run.started) {
        return program + u" " + call.argument + u": " + run.failure;
    }
    if (run.exitCode == 0) {
        return std::u16string(call.argument == kInstallSwitch
                                  ? platform::kServiceInstalledMessage
                                  : platform::kServiceUninstalledMessage);
    }
    // The digits and any minus sign from to_string are ASCII, so widening each char to char16_t
    // keeps them exact.
    const std::string code = std::to_string(run.exitCode);
    return program + u" " + call.argument + u" failed (exit code " +
           std::u16string(code.begin(), code.end()) + u")";
}

std::u16string logLineText(std::u16string_view output) {
    // For an empty output or one of line breaks only, npos yields an empty string; "done\r\n"
    // gives end 3 and "done".
    const auto end = output.find_last_not_of(u"\r\n");
    return std::u16string(end == std::u16string_view::npos ? std::u16string_view{}
                                                           : output.substr(0, end + 1));
}

}  // namespace tarn::panel
