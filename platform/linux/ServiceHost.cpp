// Control events from signals and notifications to systemd (sd_notify) on Linux.
#include "platform/ServiceHost.h"

#include <pthread.h>
#include <signal.h>
#include <systemd/sd-daemon.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/TextCodec.h"

namespace tarn::platform {

// Holds the control signals that the constructor blocks and that run waits for with sigwait.
struct ServiceEvents::Impl {
    sigset_t signals{};
};

ServiceEvents::ServiceEvents() : m_impl(std::make_unique<Impl>()) {
    sigemptyset(&m_impl->signals);
    for (int s : {SIGTERM, SIGINT, SIGTSTP, SIGCONT, SIGUSR1}) {
        sigaddset(&m_impl->signals, s);
    }
    // Blocks them in the constructing thread so they wait for sigwait instead of taking their
    // default action. Threads started later inherit this mask, so construct this before other
    // threads start.
    if (const int rc = pthread_sigmask(SIG_BLOCK, &m_impl->signals, nullptr); rc != 0) {
        throw std::system_error(rc, std::generic_category(), "cannot block the control signals");
    }
}

ServiceEvents::~ServiceEvents() = default;

void ServiceEvents::run(ServiceEventHandler& handler) {
    handler.onStart();
    for (;;) {
        int signal = 0;
        // A failed wait is retried. The loop ends only after onStop.
        if (sigwait(&m_impl->signals, &signal) != 0) {
            continue;
        }
        switch (signal) {
            case SIGTSTP:
                handler.onPause();
                break;
            case SIGCONT:
                handler.onContinue();
                break;
            default:
                handler.onStop();
                return;  // SIGTERM, SIGINT and our own SIGUSR1
        }
    }
}

void ServiceEvents::requestStop() {
    // Raising SIGUSR1 at the process wakes the sigwait in run, which treats it like SIGTERM and
    // calls onStop.
    kill(getpid(), SIGUSR1);
}

void notifyServiceReady() {
    sd_notify(0, "READY=1");
}

void notifyServiceStatus(std::u16string_view status) {
    // STATUS= is one line: keep the first line of a text that has several.
    std::string line = utf16ToUtf8(status);
    // For example, "Running\nidle" is sent as "STATUS=Running".
    if (const auto end = line.find_first_of("\r\n"); end != std::string::npos) {
        line.resize(end);
    }
    sd_notify(0, ("STATUS=" + line).c_str());
}

void notifyServiceStopping() {
    sd_notify(0, "STOPPING=1");
}

bool standardOutputIsTerminal() {
    return isatty(STDOUT_FILENO) == 1;
}

}  // namespace tarn::platform
