// Helpers for the script tests: a script with the host function Out(x) that collects text,
// and pinned locale formats so results do not depend on the machine.
#pragma once

#include <string>
#include <vector>

#include "engine/script/Script.h"
#include "platform/LocaleFormats.h"
#include "platform/TextCodec.h"

namespace tarn::script::testing {

// Pins the C locale's formats for the lifetime of the object.
class PinnedFormats {
public:
    PinnedFormats() { platform::setLocaleFormatsForTesting(platform::LocaleFormats{}); }
    ~PinnedFormats() { platform::resetLocaleFormats(); }
    PinnedFormats(const PinnedFormats&) = delete;
    PinnedFormats& operator=(const PinnedFormats&) = delete;
};

// A script whose `Out(x)` appends the text of x and a line feed to output().
class OutScript {
public:
    explicit OutScript(ScriptLanguage language = ScriptLanguage::CppScript) {
        m_script.setLanguage(language);
        m_script.addFunction(u"procedure Out(x: Variant);", u"Test", u"collects text");
        m_script.setUserFunctionCallback(
            [this](std::u16string_view name, std::span<const Value> args) {
                if (name == u"Out") {
                    m_output += platform::utf16ToUtf8(args[0].toText()) + "\n";
                }
                return Value();
            });
    }
    Script& script() { return m_script; }
    // Runs the source and returns what Out wrote, without the last line feed.
    std::string run(std::u16string_view source) {
        m_output.clear();
        m_script.setSource(std::u16string(source));
        m_script.run();
        return output();
    }
    std::string output() const {
        return m_output.empty() ? m_output : m_output.substr(0, m_output.size() - 1);
    }

private:
    Script m_script;
    std::string m_output;
};

}  // namespace tarn::script::testing
