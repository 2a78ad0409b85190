// The unit file's text, the quoting of its ExecStart and the user unit folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/service/linux/SystemdUnitFile.h"

namespace tarn::platform {
namespace {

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

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(SystemdUnitFileTest, UserUnitFolderFollowsXdgConfigHome) {
    const ScopedEnv home("HOME", "/home/tester");
    const std::pair<const char*, const char*> cases[] = {
        {"/srv/config", "/srv/config/systemd/user"},
        {"relative/config", "/home/tester/.config/systemd/user"},  // only absolute paths count
        {"", "/home/tester/.config/systemd/user"},
        {nullptr, "/home/tester/.config/systemd/user"},
    };
    for (const auto& [config, folder] : cases) {
        const ScopedEnv xdg("XDG_CONFIG_HOME", config);
        EXPECT_EQ(userUnitFolder(), std::filesystem::path(folder)) << (config ? config : "unset");
    }
}

}  // namespace
}  // namespace tarn::platform
