// What the panel's window decides, apart from any widget: the service display for a query
// result, the close and tray decisions, the order of the first show, the install/remove call.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ElevatedProgram.h"

namespace tarn::panel {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kServiceOffColour{255, 0, 0};
inline constexpr Rgb kServiceOnColour{0, 255, 0};
inline constexpr int kServiceOffImage = 0;
inline constexpr int kServiceOnImage = 1;

// What refreshServiceStatus shows for the result of "is_run".
struct ServiceDisplay {
    bool checked = false;
    Rgb shapeColour;
    std::u16string_view labelText;
    int trayImageIndex = kServiceOffImage;
    std::u16string_view balloonText;
    bool operator==(const ServiceDisplay&) const = default;
};
ServiceDisplay serviceDisplay(int isRunResult);

enum class CloseAction {
    Allow,       // the window closes and the program ends
    HideToTray,  // refused: the window hides, the tray icon stays
    Minimise,    // refused with no tray to come back from: the window goes to the taskbar
};
// A close of the window: a visible window whose box is ticked stays; without a tray it is
// minimised, since a hidden window with no tray icon could never be reached again.
CloseAction closeDecision(bool windowVisible, bool checkBoxTicked, bool trayAvailable);

enum class TrayToggle { Hide, ShowNormal };
// A double click on the tray icon: a visible, not minimised window hides; any other is shown at
// normal size.
TrayToggle trayDoubleClickAction(bool windowVisible, bool windowMinimised);

// Toggling the service box and refreshing the service display call each other when the service does
// not follow a command; past this depth a change of the box only shows, so a flapping service
// cannot exhaust the stack.
inline constexpr int kMaxCheckBoxNesting = 8;
bool checkBoxCommandAllowed(int nesting);

// The window's side of the first show.
class FirstShowActions {
public:
    virtual ~FirstShowActions() = default;
    virtual bool bindListener() = 0;  // false: the status port is taken
    virtual void refreshServiceStatus() = 0;
    virtual void appendServiceMessage() = 0;
    virtual void loadSettings() = 0;
    virtual void reportSecondCopy() = 0;
    virtual void closeWindow() = 0;
};

enum class FirstShowOutcome { AlreadyDone, Listening, SecondCopy };

// The first show: runs once. The listener binds first, so a second copy leaves the service alone:
// it reports itself and closes. A copy that listens then refreshes the service display,
// shows the last service message and loads the settings.
FirstShowOutcome runFirstShow(bool& firstShow, FirstShowActions& actions);

// Installing or removing the service: the service program beside the panel and its switch.
struct ServiceProgramCall {
    std::filesystem::path program;
    std::u16string argument;
    bool operator==(const ServiceProgramCall&) const = default;
};
ServiceProgramCall serviceProgramCall(const std::filesystem::path& folder, bool install);

// The log line for an elevated install or remove, whose output cannot be read: the service
// program's own message for success, else the exit code or why it did not start.
std::u16string elevatedRunLogText(const platform::ElevatedRun& run, const ServiceProgramCall& call);

// A message or a program output as one log entry: without the line breaks that end it.
std::u16string logLineText(std::u16string_view output);

}  // namespace tarn::panel
