// "/install" and "/uninstall" on CreateServiceW and DeleteService. A failure names the service,
// the system's error text and the call that failed.
#include "platform/service/windows/WindowsServiceRegistration.h"

#include <windows.h>
// after windows.h, which it needs
#include <sddl.h>

#include <memory>
#include <string>
#include <type_traits>

#include "platform/windows/SystemErrorText.h"
#include "platform/windows/WideText.h"

namespace tarn::platform {
namespace {

// How long uninstall waits for a running service to stop before deleting it anyway.
constexpr DWORD kStopWaitMs = 30000;
constexpr DWORD kStopPollMs = 250;

struct ServiceHandleClose {
    void operator()(SC_HANDLE handle) const noexcept { CloseServiceHandle(handle); }
};
using ScopedScHandle = std::unique_ptr<std::remove_pointer_t<SC_HANDLE>, ServiceHandleClose>;

struct CallFailure {
    DWORD error;
    const char16_t* call;
};

ScopedScHandle checked(SC_HANDLE handle, const char16_t* call) {
    if (handle == nullptr) {
        throw CallFailure{GetLastError(), call};
    }
    return ScopedScHandle(handle);
}

std::u16string failureMessage(std::u16string_view verb, std::u16string_view serviceName,
                              const CallFailure& failure) {
    return std::u16string(verb) + u" service \"" + std::u16string(serviceName) + u"\" failed: " +
           systemErrorText(failure.error) + u" (" + failure.call + u", error " +
           fromWideText(std::to_wstring(failure.error)) + u")";
}

// The service's access list: the system's default, with start and stop added for interactive
// users (IU), so that the panel of a standard user can start, stop and query the service
// without elevation. Administrators (BA) and the system (SY) keep full control.
constexpr wchar_t kServiceAccessList[] =
    L"D:(A;;CCLCSWRPWPDTLOCRRC;;;SY)(A;;CCDCLCSWRPWPDTLOCRSDRCWDWO;;;BA)"
    L"(A;;CCLCSWRPWPLOCRRC;;;IU)(A;;CCLCSWLOCRRC;;;SU)";

void grantInteractiveUsersControl(SC_HANDLE service) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kServiceAccessList, SDDL_REVISION_1,
                                                              &descriptor, nullptr)) {
        throw CallFailure{GetLastError(), u"ConvertStringSecurityDescriptorToSecurityDescriptor"};
    }
    const std::unique_ptr<void, decltype(&LocalFree)> owned(descriptor, &LocalFree);
    if (!SetServiceObjectSecurity(service, DACL_SECURITY_INFORMATION, descriptor)) {
        throw CallFailure{GetLastError(), u"SetServiceObjectSecurity"};
    }
}

// Sends the stop control when the service runs and waits until it has stopped.
void stopIfRunning(SC_HANDLE service) {
    SERVICE_STATUS status{};
    if (!QueryServiceStatus(service, &status)) {
        throw CallFailure{GetLastError(), u"QueryServiceStatus"};
    }
    if (status.dwCurrentState == SERVICE_STOPPED) {
        return;
    }
    if (status.dwCurrentState != SERVICE_STOP_PENDING &&
        !ControlService(service, SERVICE_CONTROL_STOP, &status)) {
        throw CallFailure{GetLastError(), u"ControlService"};
    }
    const DWORD start = GetTickCount();
    while (status.dwCurrentState != SERVICE_STOPPED && GetTickCount() - start < kStopWaitMs) {
        Sleep(kStopPollMs);
        if (!QueryServiceStatus(service, &status)) {
            throw CallFailure{GetLastError(), u"QueryServiceStatus"};
        }
    }
}

}  // namespace

RegistrationResult WindowsServiceRegistration::install(const ServiceDefinition& service) {
    try {
        const auto manager =
            checked(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CREATE_SERVICE), u"OpenSCManager");
        // Quoted, so that a folder with blanks is not taken apart at start.
        const std::wstring binary = L"\"" + service.program.wstring() + L"\"";
        const auto created = checked(
            CreateServiceW(manager.get(), wideText(service.name), wideText(service.displayName),
                           SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS, SERVICE_AUTO_START,
                           SERVICE_ERROR_NORMAL, binary.c_str(), nullptr, nullptr, nullptr, nullptr,
                           nullptr),
            u"CreateService");
        grantInteractiveUsersControl(created.get());
    } catch (const CallFailure& failure) {
        return {false, failureMessage(u"Installing", service.name, failure)};
    }
    return {true, std::u16string(kServiceInstalledMessage)};
}

RegistrationResult WindowsServiceRegistration::uninstall(std::u16string_view serviceName) {
    const std::u16string name(serviceName);
    try {
        const auto manager =
            checked(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT), u"OpenSCManager");
        const auto service = checked(OpenServiceW(manager.get(), wideText(name),
                                                  SERVICE_STOP | SERVICE_QUERY_STATUS | DELETE),
                                     u"OpenService");
        stopIfRunning(service.get());
        if (!DeleteService(service.get())) {
            throw CallFailure{GetLastError(), u"DeleteService"};
        }
    } catch (const CallFailure& failure) {
        return {false, failureMessage(u"Removing", name, failure)};
    }
    return {true, std::u16string(kServiceUninstalledMessage)};
}

MessageBoxRegistration::MessageBoxRegistration(std::unique_ptr<ServiceRegistration> inner,
                                               bool silent)
    : m_inner(std::move(inner)), m_silent(silent) {}

RegistrationResult MessageBoxRegistration::install(const ServiceDefinition& service) {
    return shown(m_inner->install(service));
}

RegistrationResult MessageBoxRegistration::uninstall(std::u16string_view serviceName) {
    return shown(m_inner->uninstall(serviceName));
}

RegistrationResult MessageBoxRegistration::shown(RegistrationResult result) const {
    if (!m_silent) {
        const UINT icon = result.succeeded ? MB_ICONINFORMATION : MB_ICONERROR;
        MessageBoxW(nullptr, wideText(result.message), L"backup_agent",
                    MB_OK | icon | MB_SETFOREGROUND);
    }
    return result;
}

}  // namespace tarn::platform
