// The Windows service control manager through our registration and control classes, with a
// throw-away service whose program is this test (it is never started).
#include <gtest/gtest.h>

#include <string>

#include "panel/ServiceCommands.h"
#include "platform/ProgramFolder.h"
#include "platform/service/windows/WindowsServiceControl.h"
#include "platform/service/windows/WindowsServiceRegistration.h"

namespace tarn::platform {
namespace {

constexpr std::u16string_view kTestService = u"Tarn_Test_Service";

bool startsWith(const std::u16string& text, std::u16string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::u16string& text, std::u16string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST(WindowsServiceRegistrationTest, InstallsOnceAndUninstallsOnce) {
    WindowsServiceRegistration registration;
    const ServiceDefinition service{std::u16string(kTestService), u"Tarn test service",
                                    programPath()};
    const RegistrationResult first = registration.install(service);
    EXPECT_TRUE(first.succeeded);
    EXPECT_EQ(first.message, u"Service installed successfully");

    const RegistrationResult second = registration.install(service);
    EXPECT_FALSE(second.succeeded);
    EXPECT_TRUE(startsWith(second.message, u"Installing service \"Tarn_Test_Service\" failed: "));
    EXPECT_TRUE(endsWith(second.message, u" (CreateService, error 1073)"));

    WindowsServiceControl control;
    EXPECT_EQ(panel::runServiceCommand(u"is_run", kTestService, control), 0);
    EXPECT_EQ(panel::serviceMessage(), u"\n");  // stopped: no message of its own
    panel::runServiceCommand(u"stop", kTestService, control);
    EXPECT_EQ(panel::serviceMessage(), u"Service is already stopped.\n");

    const RegistrationResult removed = registration.uninstall(kTestService);
    EXPECT_TRUE(removed.succeeded);
    EXPECT_EQ(removed.message, u"Service uninstalled successfully");

    const RegistrationResult again = registration.uninstall(kTestService);
    EXPECT_FALSE(again.succeeded);
    EXPECT_TRUE(startsWith(again.message, u"Removing service \"Tarn_Test_Service\" failed: "));
    EXPECT_TRUE(endsWith(again.message, u" (OpenService, error 1060)"));
}

TEST(WindowsServiceControlTest, MissingServiceGivesTheSystemCode) {
    WindowsServiceControl control;
    for (const std::u16string_view command : {u"start", u"stop", u"is_run"}) {
        EXPECT_EQ(panel::runServiceCommand(command, u"Tarn_No_Such_Service", control), 0);
        EXPECT_EQ(panel::serviceMessage(), u"OpenService failed (1060)\n");
    }
}

TEST(WindowsServiceControlTest, UnknownHandlesFailWithInvalidHandle) {
    WindowsServiceControl control;
    EXPECT_FALSE(control.queryStatus(ServiceHandle{77}));
    EXPECT_EQ(control.lastError(), 6u);      // ERROR_INVALID_HANDLE
    control.closeHandle(ServiceHandle{77});  // harmless
}

TEST(WindowsPlatformTest, ProgramFolderHoldsThisProgram) {
    EXPECT_TRUE(std::filesystem::exists(programFolder() / "tarn_windows_service_test.exe"));
    EXPECT_EQ(programPath().parent_path(), programFolder());
}

}  // namespace
}  // namespace tarn::platform
