// "/install" and "/uninstall" on CreateServiceW, ChangeServiceConfigW and DeleteService. A
// failure names the service, the system's error text and the call that failed.
#include "platform/service/windows/WindowsServiceRegistration.h"

#include <windows.h>
// after windows.h, which it needs
#include <sddl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "platform/service/ProgramFolderAccess.h"
#include "platform/service/windows/WindowsFolderSecurity.h"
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

// The service runs as its own virtual account, with no password: it gets the rights of the
// machine's users and of its own service identifier, never the system's.
std::wstring virtualAccount(const std::u16string& serviceName) {
    return L"NT SERVICE\\" + toWideString(serviceName);
}

// Systems before Windows Vista, and Wine, know neither setting and answer ERROR_INVALID_LEVEL;
// the virtual account alone already keeps the service from the system's rights there.
void changeUnlessUnknown(SC_HANDLE service, DWORD level, void* setting, const char16_t* call) {
    if (!ChangeServiceConfig2W(service, level, setting) && GetLastError() != ERROR_INVALID_LEVEL) {
        throw CallFailure{GetLastError(), call};
    }
}

// Its own identifier in its token (so that rights can name the service), and of all
// privileges only the one every program needs to walk through folders.
void restrictServiceToken(SC_HANDLE service) {
    SERVICE_SID_INFO identifier{SERVICE_SID_TYPE_UNRESTRICTED};
    changeUnlessUnknown(service, SERVICE_CONFIG_SERVICE_SID_INFO, &identifier,
                        u"ChangeServiceConfig2 (service identifier)");
    wchar_t privileges[] = L"SeChangeNotifyPrivilege\0";
    SERVICE_REQUIRED_PRIVILEGES_INFOW required{privileges};
    changeUnlessUnknown(service, SERVICE_CONFIG_REQUIRED_PRIVILEGES_INFO, &required,
                        u"ChangeServiceConfig2 (privileges)");
}

// Creates the registration, or brings an existing one (an older version's, under the local
// system account) to this program and the virtual account, keeping its start type and error
// control, which an administrator may have changed.
ScopedScHandle createOrReconfigure(SC_HANDLE manager, const ServiceDefinition& service) {
    // Quoted, so that a folder with blanks is not taken apart at start.
    const std::wstring binary = L"\"" + service.program.wstring() + L"\"";
    const std::wstring account = virtualAccount(service.name);
    SC_HANDLE created = CreateServiceW(
        manager, wideText(service.name), wideText(service.displayName), SERVICE_ALL_ACCESS,
        SERVICE_WIN32_OWN_PROCESS, SERVICE_AUTO_START, SERVICE_ERROR_NORMAL, binary.c_str(),
        nullptr, nullptr, nullptr, account.c_str(), nullptr);
    if (created != nullptr || GetLastError() != ERROR_SERVICE_EXISTS) {
        return checked(created, u"CreateService");
    }
    auto existing = checked(OpenServiceW(manager, wideText(service.name),
                                         SERVICE_CHANGE_CONFIG | READ_CONTROL | WRITE_DAC),
                            u"OpenService");
    if (!ChangeServiceConfigW(existing.get(), SERVICE_WIN32_OWN_PROCESS, SERVICE_NO_CHANGE,
                              SERVICE_NO_CHANGE, binary.c_str(), nullptr, nullptr, nullptr,
                              account.c_str(), nullptr, wideText(service.displayName))) {
        throw CallFailure{GetLastError(), u"ChangeServiceConfig"};
    }
    return existing;
}

// The accounts besides the administrators that may change the program or its folder: any of
// them could put its own code in the service's place. Empty when there are none.
std::u16string changingAccounts(const std::filesystem::path& program) {
    const std::string installer = processAccount();
    std::vector<std::string> accounts;
    for (const auto& path : {program.parent_path(), program}) {
        for (const std::string& sid : untrustedWriters(readObjectSecurity(path), installer)) {
            if (std::find(accounts.begin(), accounts.end(), sid) == accounts.end()) {
                accounts.push_back(sid);
            }
        }
    }
    std::u16string names;
    for (const std::string& sid : accounts) {
        names += (names.empty() ? u"" : u", ") + accountName(sid);
    }
    return names;
}

std::u16string unsafeFolderMessage(const ServiceDefinition& service, std::u16string_view names) {
    const std::u16string folder = fromWideText(service.program.parent_path().wstring());
    return u"Installing service \"" + service.name + u"\" failed: the program's folder \"" +
           folder + u"\" or the program can be changed by " + std::u16string(names) +
           u"; only administrators may write the folder of a service program";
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
        const std::u16string changing = changingAccounts(service.program);
        if (!changing.empty()) {
            return {false, unsafeFolderMessage(service, changing)};
        }
        const auto manager =
            checked(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CREATE_SERVICE), u"OpenSCManager");
        const auto registered = createOrReconfigure(manager.get(), service);
        restrictServiceToken(registered.get());
        grantInteractiveUsersControl(registered.get());
    } catch (const CallFailure& failure) {
        return {false, failureMessage(u"Installing", service.name, failure)};
    } catch (const std::system_error& failure) {  // reading the rights of the folder
        const CallFailure reading{static_cast<DWORD>(failure.code().value()),
                                  u"reading the program folder's rights"};
        return {false, failureMessage(u"Installing", service.name, reading)};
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
