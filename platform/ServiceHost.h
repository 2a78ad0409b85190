// The service's side of the system's service manager: control events in, readiness and
// status out. On Linux the events are signals and the manager is systemd.
#pragma once

#include <memory>
#include <string_view>

namespace tarn::platform {

class ServiceEventHandler {
public:
    virtual ~ServiceEventHandler() = default;
    virtual void onStart() = 0;
    virtual void onStop() = 0;
    virtual void onPause() = 0;
    virtual void onContinue() = 0;
};

// Receives the control events on a thread of its own. Construct it before any other thread
// of the program starts (on Linux it blocks the control signals for the whole process).
class ServiceEvents {
public:
    ServiceEvents();
    ~ServiceEvents();
    ServiceEvents(const ServiceEvents&) = delete;
    ServiceEvents& operator=(const ServiceEvents&) = delete;

    // Delivers start at once, then every control event until stop, on the calling thread, and
    // returns after the stop event has been delivered. Linux: SIGTERM and SIGINT stop,
    // SIGTSTP pauses, SIGCONT continues.
    void run(ServiceEventHandler& handler);
    // Ends run() from another thread as if stop had been asked.
    void requestStop();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Tells the service manager that the service is up, what it last did, and that it stops.
// Does nothing when the program was not started by a service manager.
void notifyServiceReady();
void notifyServiceStatus(std::u16string_view status);
void notifyServiceStopping();

// Whether standard output goes to a terminal (the service then also prints what it sends).
bool standardOutputIsTerminal();

}  // namespace tarn::platform
