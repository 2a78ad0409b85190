// libFuzzer target: arbitrary text through the C++Script (or, built with TARN_FUZZ_PASCAL, the
// PascalScript) lexer and parser, the resolver and a run with a step limit. Any crash, hang or
// sanitizer report is a bug; script errors are fine.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/script/Script.h"
#include "platform/TextCodec.h"

#ifdef TARN_FUZZ_PASCAL
constexpr auto kLanguage = tarn::script::ScriptLanguage::PascalScript;
#else
constexpr auto kLanguage = tarn::script::ScriptLanguage::CppScript;
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) {
        return 0;  // long inputs only slow the search down
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    tarn::script::Script script;
    script.setLanguage(kLanguage);
    script.setSource(tarn::platform::utf8ToUtf16(bytes));
    script.addFunction(u"function Get_Data(d,id:Integer): double;", u"Tarn", u"");
    script.setUserFunctionCallback(
        [](std::u16string_view, std::span<const tarn::script::Value> args) {
            return args.empty() ? tarn::script::Value() : args[0];
        });
    script.setStepLimit(20000);
    try {
        script.run();
        (void)script.evaluate(u"1 + 2");
    } catch (const tarn::script::ScriptError&) {
    }
    return 0;
}
