// backup_agent: the service program. "/install" and "/uninstall" register it with the
// system's service manager; without a switch it is the service itself.
#include <iostream>
#include <memory>
#include <string_view>

#include "agent/ModuleReportExecutor.h"
#include "agent/ServiceProgram.h"
#include "platform/CommandLine.h"
#include "platform/ProgramFolder.h"
#include "platform/ServiceHost.h"
#include "platform/TextCodec.h"
#include "platform/service/ServiceNames.h"
#include "platform/service/ServiceRegistration.h"

namespace {

using namespace tarn;

// Install passes the service name, the display name and this program's path; uninstall needs only
// the name.
int registerService(const platform::ServiceSwitches& switches) {
    const auto registration = platform::makeSystemServiceRegistration();
    const platform::RegistrationResult result =
        switches.install ? registration->install({std::u16string(platform::kTarnServiceName),
                                                  std::u16string(platform::kTarnServiceDisplayName),
                                                  platform::programPath()})
                         : registration->uninstall(platform::kTarnServiceName);
    // /silent hides the message but not the outcome: the exit code still reports it, and success
    // and failure go to different streams.
    if (!switches.silent) {
        (result.succeeded ? std::cout : std::cerr) << platform::utf16ToUtf8(result.message) << '\n';
    }
    return result.succeeded ? 0 : 1;
}

constexpr const char* kHelpText =
    "Usage: backup_agent [/install | /uninstall] [/silent]\n"
    "The Tarn report service. Without a switch it runs the service: every intervalMinutes\n"
    "minutes (setup.txt beside the program; 123456 means every 10 s) it prepares rep1.fr3\n"
    "beside the program, or the built-in default report, and sends the script's Rv1 to\n"
    "127.0.0.1:27272, where backup_panel shows it. SIGTERM stops it, SIGTSTP pauses it and\n"
    "SIGCONT continues it.\n"
    "  /install     register as the user's systemd service Tarn_Backup and enable it\n"
    "  /uninstall   stop, disable and remove that service\n"
    "  /silent      print nothing for /install and /uninstall\n"
    "  --print-status  print every status text with its time on standard output, also when\n"
    "               it is not a terminal (the default only for a terminal; the systemd unit\n"
    "               leaves it off, since the status already goes to the service manager)\n"
    "  --help, --version\n"
    "See README.md and docs/reports.md.\n";

// Checked apart from parseServiceSwitches, through hasArgument, when main sets echoStatus.
constexpr std::string_view kPrintStatusSwitch = "--print-status";

// --help and --version as on every Linux program; other arguments are the service's own.
bool answeredInformationRequest(int argc, char** argv) {
    // Every argument is scanned, so --help or --version anywhere wins over /install and
    // /uninstall; whichever of them comes first answers.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kHelpText;
            return true;
        }
        if (arg == "--version") {
            std::cout << "backup_agent " << TARN_VERSION << '\n';
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before parseServiceSwitches, so an error in parsing the switches cannot hide the
    // help or the version.
    if (answeredInformationRequest(argc, argv)) {
        return 0;
    }
    try {
        const auto switches = platform::parseServiceSwitches(argc, argv);
        // Registration ends the program; the service itself does not run.
        if (switches.install || switches.uninstall) {
            return registerService(switches);
        }
        agent::ServiceProgramOptions options;
        options.programFolder = platform::programFolder();
        // One executor serves the whole service run; each report run still gets a fresh module
        // inside it.
        options.executor = std::make_shared<agent::ModuleReportExecutor>();
        // Echo is on for a terminal, or when --print-status appears anywhere among the arguments.
        options.echoStatus = platform::standardOutputIsTerminal() ||
                             platform::hasArgument(argc, argv, kPrintStatusSwitch);
        // Blocks until the stop event, then returns the service's exit code.
        return agent::runServiceProgram(std::move(options));
    } catch (const std::exception& e) {
        std::cerr << "backup_agent: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "backup_agent: \n";  // not an exception of ours: an empty message
    }
    // Reached only after one of the catches.
    return 1;
}
