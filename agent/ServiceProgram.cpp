// Wiring of the running service: Asio for the tick thread, the platform's service events for
// start, stop, pause and continue, systemd's status line, the system's error log and the
// terminal echo.
#include "agent/ServiceProgram.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <iostream>
#include <thread>

#include "agent/AsioServiceTimer.h"
#include "agent/BackupService.h"
#include "platform/Clock.h"
#include "platform/ServiceErrorLog.h"
#include "platform/ServiceHost.h"
#include "platform/TextCodec.h"
#include "shared/UdpDatagramSender.h"

namespace tarn::agent {
namespace {

// Passes the control events to the service module; a stop ends the tick thread at once,
// even while a run is in progress: a run writes nothing, so ending it loses nothing.
class EventBridge final : public platform::ServiceEventHandler {
public:
    EventBridge(BackupService& service, asio::io_context& context)
        : m_service(service), m_context(context) {}
    void onStart() override {
        m_service.onStart();
        platform::notifyServiceReady();
    }
    void onStop() override {
        platform::notifyServiceStopping();
        m_runInProgress = m_service.onStop();
        m_context.stop();
    }
    void onPause() override { m_service.onPause(); }
    void onContinue() override { m_service.onContinue(); }
    bool runInProgress() const { return m_runInProgress; }

private:
    bool m_runInProgress = false;
    BackupService& m_service;
    asio::io_context& m_context;
};

void echoStatus(const std::u16string& text) {
    std::cout << platform::utf16ToUtf8(platform::nowText()) << '\n'
              << platform::utf16ToUtf8(text) << std::endl;
}

}  // namespace

int runServiceProgram(ServiceProgramOptions options) {
    platform::ServiceEvents events;  // before any thread starts: it blocks the control signals
    asio::io_context context;
    UdpDatagramSender sender;
    BackupService* module = nullptr;
    AsioServiceTimer timer(context, [&module] { module->onTick(); });
    BackupService service(timer, sender, ReportRunner(options.programFolder, options.executor));
    module = &service;
    if (options.tickInterval.count() > 0) {
        service.setIntervalRule(
            [interval = options.tickInterval](std::int32_t) { return interval; });
    }
    service.setErrorLog(platform::logServiceError);
    service.setStatusObserver([echo = options.echoStatus](const std::u16string& text) {
        platform::notifyServiceStatus(text);
        if (echo) {
            echoStatus(text);
        }
    });

    auto work = asio::make_work_guard(context);
    std::thread ticks([&context] { context.run(); });
    EventBridge bridge(service, context);
    events.run(bridge);
    if (bridge.runInProgress()) {
        // The tick thread is inside a report run that may block for long (a request without an
        // answer); the process ends without waiting for it.
        std::cout.flush();
        std::_Exit(0);
    }
    ticks.join();
    return 0;
}

}  // namespace tarn::agent
