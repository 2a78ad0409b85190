// While it lives, the C library writes and reads numbers on this thread with a decimal point,
// whatever the user's locale: for C libraries that write numbers into files with printf (a
// Qt program has set the C locale from the environment, and "1234,5" in a file format that
// wants "1234.5" breaks the file).
#pragma once

#include <memory>

namespace tarn::platform {

class ClassicNumberLocale {
public:
    ClassicNumberLocale();
    ~ClassicNumberLocale();
    ClassicNumberLocale(const ClassicNumberLocale&) = delete;
    ClassicNumberLocale& operator=(const ClassicNumberLocale&) = delete;

private:
    struct Previous;
    std::unique_ptr<Previous> m_previous;
};

}  // namespace tarn::platform
