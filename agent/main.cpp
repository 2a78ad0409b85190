// backup_agent: the service program. "/install" and "/uninstall" register it with the
// system's service manager; without a switch it is the service itself.
#include <iostream>
#include <memory>

#include "agent/ModuleReportExecutor.h"
#include "agent/ServiceProgram.h"
#include "net/Dm_http_post_getu.h"
#include "net/Dm_httpu.h"
#include "platform/ProgramFolder.h"
#include "platform/ServiceHost.h"
#include "platform/TextCodec.h"
#include "platform/service/ServiceNames.h"
#include "platform/service/ServiceRegistration.h"
#include "report/Rep_dm_sevu.h"

namespace {

using namespace tarn;

int registerService(const platform::ServiceSwitches& switches) {
    const auto registration = platform::makeSystemServiceRegistration();
    const platform::RegistrationResult result =
        switches.install ? registration->install({std::u16string(platform::kTarnServiceName),
                                                  std::u16string(platform::kTarnServiceDisplayName),
                                                  platform::programPath()})
                         : registration->uninstall(platform::kTarnServiceName);
    if (!switches.silent)
        (result.succeeded ? std::cout : std::cerr) << platform::utf16ToUtf8(result.message) << '\n';
    return result.succeeded ? 0 : 1;
}

// The application-wide modules the program creates after the service module: a report module,
// the HTTP module and the process's SMS module.
struct ApplicationModules {
    report::TDataModuleReport reportModule;
    net::TDataModuleHtpp httpModule;
    ApplicationModules() { net::DM_Http_Un(); }
};

}  // namespace

int main(int argc, char** argv) {
    try {
        const auto switches = platform::parseServiceSwitches(argc, argv);
        if (switches.install || switches.uninstall)
            return registerService(switches);
        std::unique_ptr<ApplicationModules> modules;
        agent::ServiceProgramOptions options;
        options.programFolder = platform::programFolder();
        options.executor = std::make_shared<agent::ModuleReportExecutor>();
        options.echoStatus = platform::standardOutputIsTerminal();
        options.createApplicationModules = [&modules] {
            modules = std::make_unique<ApplicationModules>();
        };
        return agent::runServiceProgram(std::move(options));
    } catch (const std::exception& e) {
        std::cerr << "backup_agent: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "backup_agent: \n";  // not an exception of ours: an empty message
    }
    return 1;
}
