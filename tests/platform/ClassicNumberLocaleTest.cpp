// Numbers written with printf keep a decimal point under the guard, whatever the user's locale,
// and take the locale's sign again after it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "fakes/CommaDecimalLocale.h"
#include "platform/ClassicNumberLocale.h"

namespace tarn::platform {
namespace {

std::string printed(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.16G", value);
    return text.data();
}

TEST(ClassicNumberLocaleTest, NumbersTakeAPointWhileItLives) {
    fakes::CommaDecimalLocale comma;
    if (!comma.available()) {
        GTEST_SKIP() << "localedef cannot make a locale here (Debian's locales package)";
    }
    ASSERT_EQ(printed(1234.5), "1234,5") << "the locale in force";
    {
        ClassicNumberLocale classic;
        EXPECT_EQ(printed(1234.5), "1234.5");
        {
            ClassicNumberLocale nested;
            EXPECT_EQ(printed(-0.25), "-0.25");
        }
        EXPECT_EQ(printed(-0.25), "-0.25") << "an inner guard leaves the outer one's numbers";
    }
    EXPECT_EQ(printed(1234.5), "1234,5") << "the user's locale is back";
}

}  // namespace
}  // namespace tarn::platform
