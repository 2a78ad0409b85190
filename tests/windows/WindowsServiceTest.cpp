// The Windows service control manager through our registration and control classes, with a
// throw-away service whose program is this test (it is never started).
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "panel/ServiceCommands.h"
#include "platform/ProgramFolder.h"
#include "platform/TextCodec.h"
#include "platform/service/windows/WindowsServiceControl.h"
#include "platform/service/windows/WindowsServiceRegistration.h"
#include "platform/windows/WideText.h"

namespace tarn::platform {
namespace {

// The virtual account checked below is "NT SERVICE\" followed by this name.
constexpr std::u16string_view kTestService = u"Tarn_Test_Service";

bool startsWith(const std::u16string& text, std::u16string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::u16string& text, std::u16string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// unique_ptr calls the deleter only for a non-null handle, so a failed open is never closed.
struct ServiceHandleClose {
    void operator()(SC_HANDLE handle) const noexcept { CloseServiceHandle(handle); }
};
using ScopedScHandle = std::unique_ptr<std::remove_pointer_t<SC_HANDLE>, ServiceHandleClose>;

// What the service control manager holds for the test service: account, start type, program.
struct Registered {
    std::u16string account;
    DWORD startType = 0;
    std::u16string program;
};

// Returns an empty Registered when the service cannot be opened or its configuration cannot be
// read, so an empty account means nothing is registered.
Registered registered(std::u16string_view name) {
    const ScopedScHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    const std::u16string service(name);
    const ScopedScHandle handle(
        OpenServiceW(manager.get(), wideText(service), SERVICE_QUERY_CONFIG));
    if (handle == nullptr) {
        return {};
    }
    // A fixed 8192-byte buffer; a configuration larger than this makes the query fail, and the
    // result is then empty.
    std::vector<unsigned char> buffer(8192);
    DWORD needed = 0;
    auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGW*>(buffer.data());
    if (!QueryServiceConfigW(handle.get(), config, static_cast<DWORD>(buffer.size()), &needed)) {
        return {};
    }
    // The strings point into the buffer, so they are copied here before the buffer goes out of
    // scope.
    return {fromWideText(config->lpServiceStartName), config->dwStartType,
            fromWideText(config->lpBinaryPathName)};
}

// An older version's registration: the local system account (no account name), started by hand.
void registerAsLocalSystem(std::u16string_view name) {
    const ScopedScHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CREATE_SERVICE));
    const std::u16string service(name);
    // The path is quoted so a program path with spaces is not split.
    const std::wstring binary = L"\"" + programPath().wstring() + L"\"";
    const ScopedScHandle created(
        CreateServiceW(manager.get(), wideText(service), L"old", SERVICE_ALL_ACCESS,
                       SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                       binary.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
    // ASSERT only ends this helper, so callers check the registration again themselves.
    ASSERT_NE(created, nullptr) << GetLastError();
}

TEST(WindowsServiceRegistrationTest, InstallsUnderTheVirtualAccountAndUninstallsOnce) {
    WindowsServiceRegistration registration;
    const ServiceDefinition service{std::u16string(kTestService), u"Tarn test service",
                                    programPath()};
    const RegistrationResult first = registration.install(service);
    EXPECT_TRUE(first.succeeded) << utf16ToUtf8(first.message);
    EXPECT_EQ(first.message, u"Service installed successfully");
    EXPECT_EQ(registered(kTestService).account, u"NT SERVICE\\Tarn_Test_Service");
    // A new registration starts automatically.
    EXPECT_EQ(registered(kTestService).startType, static_cast<DWORD>(SERVICE_AUTO_START));

    // Installing again brings the registration up to date instead of failing.
    const RegistrationResult second = registration.install(service);
    EXPECT_TRUE(second.succeeded) << utf16ToUtf8(second.message);
    EXPECT_EQ(registered(kTestService).account, u"NT SERVICE\\Tarn_Test_Service");

    WindowsServiceControl control;
    // The service is never started, so is_run finds it stopped, returns 0 and sets only a bare
    // line feed as the message.
    EXPECT_EQ(panel::runServiceCommand(u"is_run", kTestService, control), 0);
    EXPECT_EQ(panel::serviceMessage(), u"\n");  // stopped: no message of its own
    panel::runServiceCommand(u"stop", kTestService, control);
    EXPECT_EQ(panel::serviceMessage(), u"Service is already stopped.\n");

    const RegistrationResult removed = registration.uninstall(kTestService);
    EXPECT_TRUE(removed.succeeded);
    EXPECT_EQ(removed.message, u"Service uninstalled successfully");

    // Uninstalling a second time fails because the service no longer exists, which OpenService
    // reports as error 1060.
    const RegistrationResult again = registration.uninstall(kTestService);
    EXPECT_FALSE(again.succeeded);
    EXPECT_TRUE(startsWith(again.message, u"Removing service \"Tarn_Test_Service\" failed: "));
    EXPECT_TRUE(endsWith(again.message, u" (OpenService, error 1060)"));
}

TEST(WindowsServiceRegistrationTest, MovesAnOlderLocalSystemRegistrationToTheVirtualAccount) {
    registerAsLocalSystem(kTestService);
    ASSERT_EQ(registered(kTestService).account, u"LocalSystem");

    WindowsServiceRegistration registration;
    const RegistrationResult result =
        registration.install({std::u16string(kTestService), u"Tarn test service", programPath()});
    EXPECT_TRUE(result.succeeded) << utf16ToUtf8(result.message);
    const Registered after = registered(kTestService);
    EXPECT_EQ(after.account, u"NT SERVICE\\Tarn_Test_Service");
    // Moving the registration to the virtual account keeps the start type already set rather than
    // resetting it to automatic.
    EXPECT_EQ(after.startType, static_cast<DWORD>(SERVICE_DEMAND_START));  // the admin's choice
    // The program path is stored quoted, just as the older registration had it.
    EXPECT_EQ(after.program, u"\"" + fromWideText(programPath().wstring()) + u"\"");
    EXPECT_TRUE(registration.uninstall(kTestService).succeeded);
}

// scripts/windows-tests.sh prepares a folder every Unix account may write, which Wine shows as
// one that Everyone may change, beside this test.
TEST(WindowsServiceRegistrationTest, RefusesAProgramFolderOthersMayChange) {
    const std::filesystem::path program = programFolder() / "writable-by-all" / "backup_agent.exe";
    if (!std::filesystem::exists(program)) {
        GTEST_SKIP() << "no folder writable by all beside the test";
    }
    WindowsServiceRegistration registration;
    const RegistrationResult result =
        registration.install({std::u16string(kTestService), u"Tarn test service", program});
    // The install refuses a program whose folder non-administrators may change, before anything is
    // registered.
    EXPECT_FALSE(result.succeeded);
    EXPECT_TRUE(startsWith(result.message,
                           u"Installing service \"Tarn_Test_Service\" failed: "
                           u"the program's folder \""))
        << utf16ToUtf8(result.message);
    EXPECT_TRUE(endsWith(result.message,
                         u"can be changed by Everyone; only administrators may "
                         u"write the folder of a service program"))
        << utf16ToUtf8(result.message);
    // An empty account from registered() means the service could not be opened.
    EXPECT_EQ(registered(kTestService).account, u"");  // nothing registered
}

TEST(WindowsServiceControlTest, MissingServiceGivesTheSystemCode) {
    WindowsServiceControl control;
    for (const std::u16string_view command : {u"start", u"stop", u"is_run"}) {
        // For every command a missing service still returns 0, and only the message carries the
        // OpenService error code.
        EXPECT_EQ(panel::runServiceCommand(command, u"Tarn_No_Such_Service", control), 0);
        EXPECT_EQ(panel::serviceMessage(), u"OpenService failed (1060)\n");
    }
}

TEST(WindowsServiceControlTest, UnknownHandlesFailWithInvalidHandle) {
    WindowsServiceControl control;
    // Handle 77 was never opened, so the query fails with the system's invalid-handle code.
    EXPECT_FALSE(control.queryStatus(ServiceHandle{77}));
    EXPECT_EQ(control.lastError(), 6u);      // ERROR_INVALID_HANDLE
    control.closeHandle(ServiceHandle{77});  // harmless
}

TEST(WindowsPlatformTest, ProgramFolderHoldsThisProgram) {
    EXPECT_TRUE(std::filesystem::exists(programFolder() / "tarn_windows_service_test.exe"));
    // programPath is the running executable and programFolder is the folder that holds it.
    EXPECT_EQ(programPath().parent_path(), programFolder());
}

}  // namespace
}  // namespace tarn::platform
