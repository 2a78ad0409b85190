// The default services of built-ins, for the service and the command-line tool.
#include "engine/script/DefaultBuiltinContext.h"

#include <iostream>

#include "platform/TextCodec.h"

namespace tarn::script {

DefaultBuiltinContext::DefaultBuiltinContext()
    : m_random(platform::systemClock().steadyMilliseconds()) {}

const platform::Clock& DefaultBuiltinContext::clock() const {
    return platform::systemClock();
}

void DefaultBuiltinContext::showMessage(std::u16string_view text) {
    std::cerr << platform::utf16ToUtf8(text) << '\n';
}

}  // namespace tarn::script
