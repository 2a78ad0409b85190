// The service program's switches: "/" or "-", any letter case, blanks around ignored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/service/ServiceRegistration.h"

namespace tarn::platform {
namespace {

// Each case gives the arguments and the three flags expected. The flags are set independently, so
// "/install" with "/uninstall" sets both.
TEST(ServiceSwitchesTest, RecognisesInstallUninstallAndSilent) {
    struct Case {
        std::vector<std::string_view> arguments;
        bool install, uninstall, silent;
    };
    // Traced rules: blanks and tabs around an argument are trimmed. Then exactly one "/" or "-"
    // must come first, followed by the whole word in any letter case. No switch character, a
    // doubled "/", a blank after it, an extra letter, a lone "/" or a backslash all give no
    // switch.
    const Case cases[] = {
        {{}, false, false, false},
        {{"/install"}, true, false, false},
        {{" /install"}, true, false, false},  // as the panel passes it
        {{"-INSTALL "}, true, false, false},
        {{"\t/InStAlL\t"}, true, false, false},
        {{"/uninstall"}, false, true, false},
        {{"-Uninstall", "/silent"}, false, true, true},
        {{"/install", "-SILENT"}, true, false, true},
        {{"install"}, false, false, false},  // no switch character
        {{"//install"}, false, false, false},
        {{"/ install"}, false, false, false},  // a blank inside is part of the word
        {{"/installs"}, false, false, false},
        {{"/"}, false, false, false},
        {{"\\install"}, false, false, false},
        {{"/install", "/uninstall"}, true, true, false},
    };
    for (const auto& c : cases) {
        const ServiceSwitches switches = parseServiceSwitches(c.arguments);
        // Only the first argument labels a failure, and "(none)" labels the empty case.
        const std::string shown = c.arguments.empty() ? "(none)" : std::string(c.arguments[0]);
        EXPECT_EQ(switches.install, c.install) << shown;
        EXPECT_EQ(switches.uninstall, c.uninstall) << shown;
        EXPECT_EQ(switches.silent, c.silent) << shown;
    }
}

// The argc/argv overload treats argv[0] as the program name, so "/install" there sets nothing
// while " -silent" counts. An argc of 2 keeps the trailing nullptr out.
TEST(ServiceSwitchesTest, ProgramNameIsNoSwitch) {
    const char* const argv[] = {"/install", " -silent", nullptr};
    const ServiceSwitches switches = parseServiceSwitches(2, argv);
    EXPECT_FALSE(switches.install);
    EXPECT_TRUE(switches.silent);
}

}  // namespace
}  // namespace tarn::platform
