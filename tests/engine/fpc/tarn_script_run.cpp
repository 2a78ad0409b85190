// Runs one PascalScript program file through the engine with the C locale's formats pinned;
// the host procedure Out(S) prints S and a line feed. Exit 1 with "FILE:LINE:COL: message" on
// standard error when the program fails to compile or run.
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/script/Script.h"
#include "platform/LocaleFormats.h"
#include "platform/TextCodec.h"

namespace {

int runProgram(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        std::cerr << fileName << ": cannot be read\n";
        return 1;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    tarn::platform::setLocaleFormatsForTesting(tarn::platform::LocaleFormats{});
    tarn::script::Script script;
    script.setLanguage(tarn::script::ScriptLanguage::PascalScript);
    script.addFunction(u"procedure Out(S: String);", u"Test", u"prints one line");
    script.setUserFunctionCallback(
        [](std::u16string_view, std::span<const tarn::script::Value> args) {
            std::cout << tarn::platform::utf16ToUtf8(args[0].toText()) << '\n';
            return tarn::script::Value();
        });
    script.setSource(tarn::platform::utf8ToUtf16(bytes.str()), fileName);
    try {
        script.run();
    } catch (const tarn::script::ScriptError& e) {
        std::cout.flush();
        std::cerr << fileName << ':' << e.position().line << ':' << e.position().column << ": "
                  << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tarn_script_run PROGRAM.pas\n";
        return 2;
    }
    return runProgram(argv[1]);
}
