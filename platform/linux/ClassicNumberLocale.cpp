// The C locale's numbers for this thread on Linux: a thread locale (uselocale) that takes the
// numbers from "C" and everything else from the locale in use, so other threads are untouched.
#include "platform/ClassicNumberLocale.h"

#include <locale.h>

namespace tarn::platform {

struct ClassicNumberLocale::Previous {
    locale_t numeric = nullptr;  // ours, freed when the previous one is back
    locale_t previous = nullptr;
};

ClassicNumberLocale::ClassicNumberLocale() : m_previous(std::make_unique<Previous>()) {
    const locale_t current = uselocale(nullptr);
    const locale_t base = duplocale(current);
    if (base == nullptr) {
        return;
    }
    m_previous->numeric = newlocale(LC_NUMERIC_MASK, "C", base);
    if (m_previous->numeric == nullptr) {
        freelocale(base);
        return;
    }
    m_previous->previous = uselocale(m_previous->numeric);
}

ClassicNumberLocale::~ClassicNumberLocale() {
    if (m_previous->numeric != nullptr) {
        uselocale(m_previous->previous);
        freelocale(m_previous->numeric);
    }
}

}  // namespace tarn::platform
