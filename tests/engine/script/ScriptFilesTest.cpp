// Script behaviour as files: every program in tests/data/scripts runs in the language its
// extension names (.cpp C++Script, .pas PascalScript) and must print exactly its `// expect: `
// lines, in order; a `// expect error: MESSAGE` line says the run fails with MESSAGE on the
// line of that comment, after printing the expect lines before it.
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptTestSupport.h"

namespace tarn::script {
namespace {

using testing::OutScript;
using testing::PinnedFormats;

// Keep in step with the files in tests/data/scripts (EveryScriptFileIsListed checks).
const char* const kScriptFiles[] = {
    "array_assignment.cpp",
    "array_assignment.pas",
    "array_bounds.pas",
    "arrays.cpp",
    "arrays.pas",
    "arrays_count_from_their_low_bound.pas",
    "block_scopes.cpp",
    "builtin_var_parameter.cpp",
    "builtin_var_parameter.pas",
    "case_lists_ranges_and_else.pas",
    "catch_takes_every_error.cpp",
    "char_is_text.cpp",
    "char_is_text.pas",
    "compound_assignment.cpp",
    "compound_assignment.pas",
    "conditional_and_short_circuit.cpp",
    "conditional_and_short_circuit.pas",
    "date_arithmetic.cpp",
    "date_arithmetic.pas",
    "deep_recursion.cpp",
    "deep_recursion.pas",
    "default_parameter_must_be_constant.pas",
    "default_parameters.cpp",
    "default_parameters.pas",
    "default_parameters_from_constants.pas",
    "define.cpp",
    "define.pas",
    "dynamic_array_holds_any_array.pas",
    "empty_statements_and_then_parts.pas",
    "enumeration_types.pas",
    "escapes.cpp",
    "escapes.pas",
    "everyday_routines.cpp",
    "everyday_routines.pas",
    "exception_class_uncaught.pas",
    "exception_classes.pas",
    "exit_keeps_result_and_exit_with_value.pas",
    "for_downto_and_empty_range.pas",
    "for_over_chars.pas",
    "format_with_array.cpp",
    "format_with_array.pas",
    "functions_and_recursion.cpp",
    "functions_and_recursion.pas",
    "functions_in_any_order.cpp",
    "functions_in_any_order.pas",
    "globals_initialised_in_order.cpp",
    "globals_initialised_in_order.pas",
    "hello.cpp",
    "hello.pas",
    "high_and_low.cpp",
    "high_and_low.pas",
    "if_else.cpp",
    "if_else.pas",
    "iif.cpp",
    "iif.pas",
    "in_operator.cpp",
    "in_operator.pas",
    "integer_overflow_widens.cpp",
    "integer_overflow_widens.pas",
    "keywords_ignore_case.pas",
    "loops.cpp",
    "loops.pas",
    "methods_without_brackets.pas",
    "mixed_plus.cpp",
    "mixed_plus.pas",
    "multiple_declarators.cpp",
    "multiple_declarators.pas",
    "names_ignore_case.cpp",
    "names_ignore_case.pas",
    "nested_routines_with_var_parameters.pas",
    "precedence.cpp",
    "precedence.pas",
    "procedure_return_and_exit.cpp",
    "procedure_return_and_exit.pas",
    "program_heading_unit_names_and_text_after_end.pas",
    "quotes_and_character_codes.pas",
    "quotes_and_comments.cpp",
    "quotes_and_comments.pas",
    "raise_and_except_on.pas",
    "raise_uncaught.pas",
    "record_element_unknown_field.pas",
    "record_result_fields.pas",
    "record_results.pas",
    "record_unknown_field.pas",
    "records.pas",
    "records_in_arrays.pas",
    "reference_parameters.cpp",
    "reference_parameters.pas",
    "repeat_runs_once.pas",
    "result_and_function_name.pas",
    "script_without_main_block.pas",
    "sets_of_chars.pas",
    "sets_of_enumerations.pas",
    "sets_with_ranges.pas",
    "short_circuit_guards_and_bitwise_integers.pas",
    "sorted_list_refuses_values.pas",
    "static_array_parameters.pas",
    "string_list.cpp",
    "string_list.pas",
    "string_list_delimited_text.pas",
    "subrange_types.pas",
    "switch_falls_through.cpp",
    "switch_falls_through.pas",
    "text_append_in_loop.cpp",
    "text_append_in_loop.pas",
    "text_comparison.cpp",
    "text_comparison.pas",
    "text_indexing.cpp",
    "text_indexing.pas",
    "text_write.cpp",
    "text_write.pas",
    "text_write_out_of_range.pas",
    "try_catch.cpp",
    "try_catch.pas",
    "try_except_and_finally.pas",
    "try_finally.cpp",
    "try_finally.pas",
    "type_sections.pas",
    "typed_array_constant_size.pas",
    "typed_array_constants.pas",
    "typed_constants_and_string_length.pas",
    "typed_record_constants.pas",
    "typed_variables_convert.cpp",
    "typed_variables_convert.pas",
    "unary_and_bit_operators.cpp",
    "unary_and_bit_operators.pas",
    "value_parameters.pas",
    "variant_append_stays_arithmetic.cpp",
    "variant_append_stays_arithmetic.pas",
    "with_indexed_property.pas",
    "with_object.pas",
    "with_record.pas",
    "zero_argument_builtin_without_parentheses.cpp",
    "zero_argument_builtin_without_parentheses.pas",
};

// Every path in this file is built on this folder, which the TARN_SCRIPT_TEST_DATA macro names.
const std::filesystem::path kFolder = TARN_SCRIPT_TEST_DATA;

// What one script file promises, gathered by readExpectation. errorLine is the 1-based line of the
// `// expect error: ` comment and stays 0 when error is empty.
struct Expectation {
    std::string output;  // the expected Out() lines joined by '\n'
    std::string error;   // empty when the run succeeds
    int errorLine = 0;
};

// Scans the source line by line, counting from 1, and looks for either marker anywhere in a line,
// so a marker after code on the same line still counts. A `// expect error: ` line never matches
// the output marker, because ' error' follows 'expect' where that marker needs ':'. When several
// error lines appear, the last one wins.
Expectation readExpectation(const std::string& source) {
    static constexpr std::string_view kOutput = "// expect: ";
    static constexpr std::string_view kError = "// expect error: ";
    Expectation expected;
    int outputLines = 0;
    std::istringstream lines(source);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const auto at = line.find(kOutput); at != std::string::npos) {
            // The first expect line adds no separator, so the lines "a" and "b" give "a\nb" with
            // no trailing newline.
            expected.output += outputLines++ == 0 ? "" : "\n";
            expected.output += line.substr(at + kOutput.size());
        } else if (const auto errorAt = line.find(kError); errorAt != std::string::npos) {
            // The rest of the line after the marker is the whole message that what() must equal.
            expected.error = line.substr(errorAt + kError.size());
            expected.errorLine = number;
        }
    }
    return expected;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened yields an empty string,
// which PrintsItsExpectLines rejects.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each file's run gets its own PinnedFormats through this fixture.
class ScriptFilesTest : public ::testing::TestWithParam<const char*> {
protected:
    PinnedFormats m_formats;
};

// Runs `body` on a thread with a 32 MB stack. Recursion is limited only by the stack the
// thread has left; the 10,000-deep programs need about 4.5 MB in optimised builds, as the
// programs' 8 MB threads give, but about three times that under AddressSanitizer.
template <typename Body>
void runOnLargeStack(Body& body) {
    // attributes only sets the new thread's stack size; 32 << 20 is 33,554,432 bytes.
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, std::size_t{32} << 20), 0);
    pthread_t thread;
    // A lambda without captures converts to the plain function pointer that pthread_create takes,
    // and it gets body back through the void* argument.
    const auto run = [](void* argument) -> void* {
        (*static_cast<Body*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &body), 0);
    // Joining before returning keeps body, and everything it refers to by reference, alive for the
    // whole run.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// Reads the file and its promises, runs it on the large stack, then compares the output on this
// thread once that run has finished.
TEST_P(ScriptFilesTest, PrintsItsExpectLines) {
    const std::filesystem::path path = kFolder / GetParam();
    const std::string source = readFile(path);
    // An empty read means a missing or empty file, which would otherwise pass against an empty
    // expectation.
    ASSERT_FALSE(source.empty()) << path;
    const Expectation expected = readExpectation(source);
    // Any extension other than .pas runs as C++Script.
    OutScript script(path.extension() == ".pas" ? ScriptLanguage::PascalScript
                                                : ScriptLanguage::CppScript);
    // The file is UTF-8 on disk and the script takes UTF-16. The path becomes the file name in
    // error positions.
    script.script().setSource(platform::utf8ToUtf16(source), path);
    auto run = [&] {
        try {
            script.script().run();
            // A run that finishes is right only when the file has no `// expect error: ` line.
            EXPECT_EQ(expected.error, "") << "no error";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.what(), expected.error);
            // The file format carries no column, so only the line is compared.
            EXPECT_EQ(e.position().line, expected.errorLine);
        }
    };
    runOnLargeStack(run);
    // Checked in both outcomes. After an error, the expect lines above the error comment must
    // already have printed.
    EXPECT_EQ(script.output(), expected.output);
}

// GoogleTest names cannot hold '.', so "hello.cpp" becomes hello_cpp, which stays distinct from
// hello_pas.
INSTANTIATE_TEST_SUITE_P(Files, ScriptFilesTest, ::testing::ValuesIn(kScriptFiles),
                         [](const auto& param) {
                             std::string name = param.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// Both lists are sorted before comparing, so the table's order does not matter, but a name missing
// from either side fails.
TEST(ScriptFiles, EveryScriptFileIsListed) {
    std::vector<std::string> present;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder)) {
        const std::string name = entry.path().filename().string();
        if (name.front() != '.') {  // .clang-format keeps the formatter off the scripts
            present.push_back(name);
        }
    }
    std::vector<std::string> listed(std::begin(kScriptFiles), std::end(kScriptFiles));
    std::sort(present.begin(), present.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(present, listed);
}

}  // namespace
}  // namespace tarn::script
