// A locale whose numbers take a decimal comma (as German or French ones do), made for the test
// by localedef in a temporary folder and set for LC_NUMERIC while it lives, so that tests show
// what a user's locale does to numbers written with printf (Linux only; localedef reads the
// UTF-8 character map of Debian's `locales` package).
#pragma once

#include <clocale>
#include <fstream>
#include <string>

#include "fakes/CommandOutput.h"
#include "fakes/ScopedEnvironmentVariable.h"
#include "fakes/TempFolder.h"

namespace tarn::fakes {

class CommaDecimalLocale {
public:
    CommaDecimalLocale() : m_localePath("LOCPATH", m_folder.path().string()) {
        std::ofstream(m_folder / "comma") << "LC_NUMERIC\n"
                                             "decimal_point \",\"\n"
                                             "thousands_sep \".\"\n"
                                             "grouping 3\n"
                                             "END LC_NUMERIC\n";
        // Exit code 1 says the categories left out were warned about; setlocale tells whether
        // the locale was made.
        runCommand("localedef -c -f UTF-8 -i '" + (m_folder / "comma").string() + "' '" +
                   (m_folder / "comma.UTF-8").string() + "' 2>&1");
        m_available = std::setlocale(LC_NUMERIC, "comma.UTF-8") != nullptr;
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;
    ~CommaDecimalLocale() { std::setlocale(LC_NUMERIC, "C"); }

    // False where localedef or the character map is missing.
    bool available() const { return m_available; }

private:
    TempFolder m_folder;
    ScopedEnvironmentVariable m_localePath;
    bool m_available = false;
};

}  // namespace tarn::fakes
