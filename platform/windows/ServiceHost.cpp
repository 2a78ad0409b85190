// The service's side of the Windows service control manager: StartServiceCtrlDispatcherW, a
// control handler that queues start, stop, pause and continue for the service thread, and
// SERVICE_STATUS reports. Started outside the manager, the program runs in its console
// until Ctrl+C, as on Linux.
#include "platform/ServiceHost.h"

#include <windows.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/service/ServiceNames.h"

namespace tarn::platform {
namespace {

enum class Control { stop, pause, resume };

// The framework's wait hint for every pending state.
constexpr DWORD kWaitHintMs = 5000;
// StartServiceCtrlDispatcherW's error when the program was not started by the manager.
constexpr DWORD kErrorFailedServiceConnection = 1063;

struct ServiceState {
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<Control> controls;
    ServiceEventHandler* handler = nullptr;
    SERVICE_STATUS_HANDLE statusHandle = nullptr;  // none when running in the console
    DWORD checkPoint = 0;

    void post(Control control) {
        {
            std::lock_guard lock(mutex);
            controls.push_back(control);
        }
        posted.notify_one();
    }

    Control next() {
        std::unique_lock lock(mutex);
        posted.wait(lock, [this] { return !controls.empty(); });
        const Control control = controls.front();
        controls.pop_front();
        return control;
    }

    // Tells the manager the service's state; pending states carry the wait hint and a growing
    // check point. The call itself is made outside the lock: after the stopped report the
    // program may end at once.
    void report(DWORD state) {
        SERVICE_STATUS status{};
        SERVICE_STATUS_HANDLE handle = nullptr;
        {
            std::lock_guard lock(mutex);
            if (statusHandle == nullptr) {
                return;
            }
            handle = statusHandle;
            const bool pending = state == SERVICE_START_PENDING || state == SERVICE_STOP_PENDING ||
                                 state == SERVICE_PAUSE_PENDING ||
                                 state == SERVICE_CONTINUE_PENDING;
            const bool controllable = state == SERVICE_RUNNING || state == SERVICE_PAUSED ||
                                      state == SERVICE_PAUSE_PENDING ||
                                      state == SERVICE_CONTINUE_PENDING;
            status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
            status.dwCurrentState = state;
            status.dwControlsAccepted =
                controllable ? SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_PAUSE_CONTINUE : 0;
            status.dwWin32ExitCode = NO_ERROR;
            status.dwCheckPoint = pending ? ++checkPoint : 0;
            status.dwWaitHint = pending ? kWaitHintMs : 0;
        }
        SetServiceStatus(handle, &status);
    }

    // Delivers the queued controls on the calling thread until stop has been delivered.
    void deliverUntilStop() {
        for (;;) {
            switch (next()) {
                case Control::pause:
                    handler->onPause();
                    report(SERVICE_PAUSED);
                    break;
                case Control::resume:
                    handler->onContinue();
                    report(SERVICE_RUNNING);
                    break;
                case Control::stop:
                    handler->onStop();
                    return;
            }
        }
    }
};

// ServiceMain and the console handler take no context: the instance whose run() is active.
ServiceState* g_active = nullptr;

DWORD WINAPI controlHandler(DWORD control, DWORD, void*, void* context) {
    auto* impl = static_cast<ServiceState*>(context);
    switch (control) {
        case SERVICE_CONTROL_STOP:
        case SERVICE_CONTROL_SHUTDOWN:
            impl->report(SERVICE_STOP_PENDING);
            impl->post(Control::stop);
            return NO_ERROR;
        case SERVICE_CONTROL_PAUSE:
            impl->report(SERVICE_PAUSE_PENDING);
            impl->post(Control::pause);
            return NO_ERROR;
        case SERVICE_CONTROL_CONTINUE:
            impl->report(SERVICE_CONTINUE_PENDING);
            impl->post(Control::resume);
            return NO_ERROR;
        case SERVICE_CONTROL_INTERROGATE:
            return NO_ERROR;
        default:
            return ERROR_CALL_NOT_IMPLEMENTED;
    }
}

// The service thread: registers the control handler, starts, then serves the controls.
void WINAPI serviceMain(DWORD, LPWSTR*) {
    ServiceState* impl = g_active;
    const std::u16string name(kTarnServiceName);
    const SERVICE_STATUS_HANDLE handle = RegisterServiceCtrlHandlerExW(
        reinterpret_cast<const wchar_t*>(name.c_str()), controlHandler, impl);
    if (handle == nullptr) {
        return;
    }
    {
        std::lock_guard lock(impl->mutex);
        impl->statusHandle = handle;
    }
    impl->report(SERVICE_START_PENDING);
    impl->handler->onStart();  // start always counts as successful
    impl->report(SERVICE_RUNNING);
    impl->deliverUntilStop();
    impl->report(SERVICE_STOPPED);
}

BOOL WINAPI consoleHandler(DWORD) {
    if (g_active != nullptr) {
        g_active->post(Control::stop);
    }
    return TRUE;
}

}  // namespace

struct ServiceEvents::Impl : ServiceState {};

ServiceEvents::ServiceEvents() : m_impl(std::make_unique<Impl>()) {}

ServiceEvents::~ServiceEvents() = default;

void ServiceEvents::run(ServiceEventHandler& handler) {
    m_impl->handler = &handler;
    g_active = m_impl.get();
    std::u16string name(kTarnServiceName);
    SERVICE_TABLE_ENTRYW table[] = {{reinterpret_cast<wchar_t*>(name.data()), serviceMain},
                                    {nullptr, nullptr}};
    if (StartServiceCtrlDispatcherW(table)) {
        g_active = nullptr;
        return;
    }
    const DWORD error = GetLastError();
    if (error != kErrorFailedServiceConnection) {
        g_active = nullptr;
        throw std::system_error(static_cast<int>(error), std::system_category(),
                                "cannot connect to the service control manager");
    }
    // Not started by the manager: run in the console until Ctrl+C or requestStop().
    SetConsoleCtrlHandler(consoleHandler, TRUE);
    handler.onStart();
    m_impl->deliverUntilStop();
    SetConsoleCtrlHandler(consoleHandler, FALSE);
    g_active = nullptr;
}

void ServiceEvents::requestStop() {
    m_impl->post(Control::stop);
}

// The manager learns the service's state from the reports above; it keeps no status line.
void notifyServiceReady() {}
void notifyServiceStatus(std::u16string_view) {}
void notifyServiceStopping() {}

bool standardOutputIsTerminal() {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    return output != nullptr && output != INVALID_HANDLE_VALUE &&
           GetFileType(output) == FILE_TYPE_CHAR;
}

}  // namespace tarn::platform
