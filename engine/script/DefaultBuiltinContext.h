// The services built-ins get when the host installs none: the system clock, ShowMessage as a
// line on standard error, and a random generator seeded from the clock.
#pragma once

#include "engine/builtins/Builtins.h"

namespace tarn::script {

class DefaultBuiltinContext final : public BuiltinContext {
public:
    DefaultBuiltinContext();
    const platform::Clock& clock() const override;
    void showMessage(std::u16string_view text) override;
    std::mt19937_64& random() override { return m_random; }

private:
    std::mt19937_64 m_random;
};

}  // namespace tarn::script
