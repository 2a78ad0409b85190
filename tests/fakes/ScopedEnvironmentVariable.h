// Sets or clears an environment variable for one scope and puts the old value back after it, so
// that no test leaves its environment to the tests after it.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace tarn::fakes {

class ScopedEnvironmentVariable {
public:
    // A null value clears the variable.
    ScopedEnvironmentVariable(const char* name, const char* value) : m_name(name) {
        if (const char* old = ::getenv(name)) {
            m_old = old;
        }
        set(value);
    }
    ScopedEnvironmentVariable(const char* name, const std::string& value)
        : ScopedEnvironmentVariable(name, value.c_str()) {}
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;
    ~ScopedEnvironmentVariable() { set(m_old ? m_old->c_str() : nullptr); }

    // Changes the value again within the scope; the end still restores the value from before.
    void set(const char* value) {
        if (value != nullptr) {
            ::setenv(m_name.c_str(), value, 1);
        } else {
            ::unsetenv(m_name.c_str());
        }
    }

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

}  // namespace tarn::fakes
