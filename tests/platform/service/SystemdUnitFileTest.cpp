// The unit file's text, the quoting of its ExecStart and the user unit folder.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "fakes/ScopedEnvironmentVariable.h"
#include "platform/service/linux/SystemdUnitFile.h"

namespace tarn::platform {
namespace {

// The program path has a blank, so ExecStart holds it as one quoted word. The text matches the
// file that the registration test reads back.
TEST(SystemdUnitFileTest, UnitTextRunsTheProgramAsANotifyService) {
    const ServiceDefinition service{u"Tarn_Backup", u"Tarn_Auto_Backup",
                                    "/opt/tarn demo/backup_agent"};
    EXPECT_EQ(systemdUnitFileText(service),
              "[Unit]\n"
              "Description=Tarn_Auto_Backup\n"
              "\n"
              "[Service]\n"
              "Type=notify\n"
              "ExecStart=\"/opt/tarn demo/backup_agent\"\n"
              "Restart=on-failure\n"
              "NoNewPrivileges=yes\n"
              "UMask=0077\n"
              "\n"
              "[Install]\n"
              "WantedBy=default.target\n");
}

// Traced escaping: a double quote and a backslash each get a backslash. "%" and "$" are doubled
// because systemd expands specifiers and variables in ExecStart. Newline, tab and DEL become \xNN.
// UTF-8 bytes, ";" and single quotes pass unchanged inside the double quotes.
TEST(SystemdUnitFileTest, ExecStartWordKeepsEveryByte) {
    const std::pair<std::string, std::string> cases[] = {
        {"/usr/bin/backup_agent", "\"/usr/bin/backup_agent\""},
        {"/a b/c", "\"/a b/c\""},
        {"/a\"b", "\"/a\\\"b\""},
        {"/a\\b", "\"/a\\\\b\""},
        {"/100%/x", "\"/100%%/x\""},
        {"/$HOME/x", "\"/$$HOME/x\""},
        {"/a\nb\tc\x7f", "\"/a\\x0ab\\x09c\\x7f\""},
        {"/\xd8\xaa\xd8\xa7\xd8\xb1\xd9\x86/a", "\"/\xd8\xaa\xd8\xa7\xd8\xb1\xd9\x86/a\""},
        {"/a;b 'c'", "\"/a;b 'c'\""},
    };
    for (const auto& [word, quoted] : cases) {
        EXPECT_EQ(quoteExecStartWord(word), quoted) << word;
    }
}

// HOME is fixed so that the fallback is known. XDG_CONFIG_HOME is used only when it is absolute; a
// relative, empty or unset value falls back to HOME/.config.
TEST(SystemdUnitFileTest, UserUnitFolderFollowsXdgConfigHome) {
    const fakes::ScopedEnvironmentVariable home("HOME", "/home/tester");
    const std::pair<const char*, const char*> cases[] = {
        {"/srv/config", "/srv/config/systemd/user"},
        {"relative/config", "/home/tester/.config/systemd/user"},  // only absolute paths count
        {"", "/home/tester/.config/systemd/user"},
        {nullptr, "/home/tester/.config/systemd/user"},
    };
    for (const auto& [config, folder] : cases) {
        const fakes::ScopedEnvironmentVariable xdg("XDG_CONFIG_HOME", config);
        EXPECT_EQ(userUnitFolder(), std::filesystem::path(folder)) << (config ? config : "unset");
    }
}

}  // namespace
}  // namespace tarn::platform
