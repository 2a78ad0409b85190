// The C locale's numbers for this thread on Windows: the C runtime's locale made per thread for
// as long as the guard lives, so other threads are untouched.
#include "platform/ClassicNumberLocale.h"

#include <locale.h>

#include <clocale>
#include <string>

namespace tarn::platform {

struct ClassicNumberLocale::Previous {
    int threadMode = 0;
    std::string numeric;  // empty when the runtime gave none
};

ClassicNumberLocale::ClassicNumberLocale() : m_previous(std::make_unique<Previous>()) {
    m_previous->threadMode = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
    if (const char* numeric = std::setlocale(LC_NUMERIC, nullptr)) {
        m_previous->numeric = numeric;
    }
    std::setlocale(LC_NUMERIC, "C");
}

ClassicNumberLocale::~ClassicNumberLocale() {
    if (!m_previous->numeric.empty()) {
        std::setlocale(LC_NUMERIC, m_previous->numeric.c_str());
    }
    _configthreadlocale(m_previous->threadMode);
}

}  // namespace tarn::platform
