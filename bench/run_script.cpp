// Runs a C++Script or PascalScript file with a registered host function `Echo(x)` that returns
// its argument, prints the variables named on the command line, and reports errors as
// FILE:LINE:COL: message. Used by the speed comparison with other interpreters. Runs under a
// five-minute time limit, as the service's report runs do, so the figures include its checks.
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/script/RunLimit.h"
#include "engine/script/Script.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"

namespace {

int runFile(const char* path, bool pascal, int argc, char** argv) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << path << ": cannot read\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    tarn::script::Script script;
    script.setLanguage(pascal ? tarn::script::ScriptLanguage::PascalScript
                              : tarn::script::ScriptLanguage::CppScript);
    script.setSource(tarn::platform::utf8ToUtf16(text.str()), path);
    script.addFunction(u"function Echo(x: Variant): Variant;", u"Bench", u"returns x");
    script.setUserFunctionCallback(
        [](std::u16string_view, std::span<const tarn::script::Value> args) { return args[0]; });
    script.setRunLimit(std::make_shared<tarn::script::RunLimit>(tarn::platform::systemClock(),
                                                                std::chrono::minutes(5)));
    try {
        script.run();
        for (int i = 0; i < argc; ++i) {
            const auto value = script.variable(tarn::platform::utf8ToUtf16(argv[i]));
            std::cout << (value ? tarn::platform::utf16ToUtf8(value->toText()) : "?") << '\n';
        }
    } catch (const tarn::script::ScriptError& e) {
        std::cerr << e.formatted() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool pascal = false;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--pascal") == 0) {
        pascal = true;
        first = 2;
    }
    if (argc <= first) {
        std::cerr << "usage: run_script [--pascal] FILE [VARIABLE...]\n";
        return 2;
    }
    return runFile(argv[first], pascal, argc - first - 1, argv + first + 1);
}
