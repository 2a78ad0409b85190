// Files a script reads beside itself, #include in C++Script and `uses` in PascalScript: one
// table for both languages (each file read once, a depth limit, errors naming the file).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ScriptTestSupport.h"
#include "fakes/TempFolder.h"

namespace tarn::script {
namespace {

using testing::OutScript;

// Short names for the two languages, used by chain and by the case table below.
constexpr ScriptLanguage kCpp = ScriptLanguage::CppScript;
constexpr ScriptLanguage kPascal = ScriptLanguage::PascalScript;

using Files = std::vector<std::pair<std::string, std::string>>;

// Twenty files of which each reads the next: i0.cpp includes i1.cpp, u0.pas uses u1.pas, ...
Files chain(ScriptLanguage language) {
    Files files;
    // Files i0 to i19 (or u0 to u19) are written, and i19 names i20, which is never written; the
    // depth-limit cases expect reading to stop at i16, long before that.
    for (int i = 0; i < 20; ++i) {
        const std::string next = std::to_string(i + 1);
        // The C++Script line is an #include of the next file's quoted name ended by a line feed;
        // the PascalScript text is a uses clause with the name in single quotes, closed by a
        // semicolon.
        if (language == kCpp) {
            files.emplace_back("i" + std::to_string(i) + ".cpp",
                               "#include \"i" + next + ".cpp\"\n");
        } else {
            files.emplace_back("u" + std::to_string(i) + ".pas", "uses 'u" + next + ".pas';");
        }
    }
    return files;
}

struct IncludeCase {
    const char* name;
    ScriptLanguage language;
    Files files;
    std::u16string source;  // the report's script, read from report.fr3 in the same folder
    // Each row sets exactly one of output and error; the other is nullptr.
    const char* output;     // what Out wrote, when the script runs
    const char* error;      // file:line:column: message, when it does not
};

TEST(ScriptIncludes, FilesBesideTheScript) {
    // Error columns count from 1: in "int Broken( {" the brace is column 13, and the depth error
    // points at column 10 of #include "i16.cpp", its opening quote. The Pascal circle prints b, a,
    // main: b is finished first, then a, and each file's main block runs once, though a names
    // itself and b reaches a again as ./a.pas.
    const IncludeCase cases[] = {
        {"CppFunctionFromAnIncludedFile",
         kCpp,
         {{"lib.cpp", "int Twice(int x) { return x * 2; }\n"}},
         u"#include \"lib.cpp\"\n{ Out(Twice(21)); }",
         "42",
         nullptr},
        {"CppErrorNamesTheIncludedFile",
         kCpp,
         {{"lib.cpp", "int Twice(int x) { return x * 2; }\n"}, {"bad.cpp", "int Broken( {\n"}},
         u"#include \"lib.cpp\", \"bad.cpp\"\n{ }",
         nullptr,
         "bad.cpp:1:13: Expected type name but found '{'"},
        {"PascalErrorNamesTheUsedFile",
         kPascal,
         {{"bad.pas", "procedure P;\nbegin\n  Out(1)\n  Out(2)\nend;"}},
         u"uses 'bad.pas';\nbegin end.",
         nullptr,
         "bad.pas:4:3: Expected ';' but found 'Out'"},
        {"CppEachFileOnceEvenInACircle",
         kCpp,
         {{"a.cpp", "#include \"b.cpp\", \"a.cpp\"\nint A = 1;\n"},
          {"b.cpp", "#include \"./a.cpp\"\nint B = 2;\n"}},
         u"#include \"a.cpp\", \"b.cpp\", \"a.cpp\"\n{ Out(A + B); }",
         "3",
         nullptr},
        {"PascalEachFileOnceEvenInACircle",
         kPascal,
         {{"a.pas", "uses 'b.pas', 'a.pas';\nbegin Out('a') end."},
          {"b.pas", "uses './a.pas';\nbegin Out('b') end."}},
         u"uses 'a.pas', 'b.pas';\nbegin Out('main') end.",
         "b\na\nmain",
         nullptr},
        {"CppChainStopsAtTheDepthLimit", kCpp, chain(kCpp), u"#include \"i0.cpp\"\n{ }", nullptr,
         "i15.cpp:1:10: Includes nested too deep at 'i16.cpp'"},
        {"PascalChainStopsAtTheDepthLimit", kPascal, chain(kPascal), u"uses 'u0.pas';\nbegin end.",
         nullptr, "u15.pas:1:6: Uses nested too deep at 'u16.pas'"},
    };
    for (const IncludeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so each case writes its files into its own folder.
        const fakes::TempFolder folder;
        for (const auto& [name, text] : c.files) {
            // Binary mode writes the text byte for byte, so the line and column numbers in the
            // expected errors match the "\n" in the strings.
            std::ofstream(folder.path() / name, std::ios::binary) << text;
        }
        OutScript out(c.language);
        // The path places the script in the folder, beside the files it reads.
        out.script().setSource(c.source, folder.path() / "report.fr3");
        try {
            out.script().run();
            // Reaching here means run did not throw; ADD_FAILURE records the expected error that
            // never came but lets the output check still run.
            if (c.error != nullptr) {
                ADD_FAILURE() << "no error, expected " << c.error;
            }
            // A null expected output is compared as the empty string.
            EXPECT_EQ(out.output(), c.output ? c.output : "");
        } catch (const ScriptError& e) {
            // When a row expects no error, the placeholder text makes the failure message show the
            // error that was thrown.
            EXPECT_EQ(e.formatted(), c.error ? c.error : "(no error)");
        }
    }
}

}  // namespace
}  // namespace tarn::script
