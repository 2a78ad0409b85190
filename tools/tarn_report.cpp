// tarn_report: runs, checks and exports report files from the command line, over the same
// report engine as the programs. Only arguments and error reporting live here.
#include "tools/tarn_report.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/builtins/Builtins.h"
#include "engine/report/Fr3Writer.h"
#include "engine/report/ReportError.h"
#include "platform/Terminal.h"
#include "platform/TextCodec.h"
#include "report/DefaultReport.h"
#include "report/ReportModule.h"

namespace tarn::tools {
namespace {

// Exit codes: success, a failure of the report, a wrong command line.
constexpr int kOk = 0;
// Returned by main after any caught error, and by pdf and export when the build cannot draw.
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// Printed to standard output for --help and to standard error for a wrong command line.
constexpr const char* kUsageText =
    "Usage: tarn_report COMMAND ...\n"
    "  run REPORT [--var NAME]... [--object NAME]...\n"
    "      prepare REPORT ('-' for the default report) and print each named script\n"
    "      variable's value or object's text; with neither, print Rv1 when the script has it\n"
    "  check REPORT          load the report, compile its script and its memos' expressions,\n"
    "                        and list what the engine does not lay out yet\n"
    "  pdf REPORT OUT.pdf    prepare the report and export it as PDF\n"
    "  export REPORT OUT.{pdf,csv,xlsx,html,png} [--page N]\n"
    "      prepare the report and export it in the format the extension names: CSV and XLSX\n"
    "      a row per printed line (XLSX with numbers and dates as values), HTML all pages\n"
    "      (or page N), PNG a file per page (OUT-1.png ...)\n"
    "  functions             list the host functions and the built-ins by category\n"
    "  default OUT.fr3       write the default report to a file\n"
    "  --help, --version\n"
    "Errors are printed as FILE:LINE:COL: message; the exit code is 1 for a failing report\n"
    "and 2 for a wrong command line.\n"
    "It runs, checks and exports report files; the report author's guide is docs/reports.md.\n";

// The programs' own report module: the fifteen functions of the "Tarn" category with the
// same dispatch, and the module's stored default report.
class ProgramReportModule final : public ReportToolModule {
public:
    // Returns the member, so every step of one command (load, prepare, query) works on the same
    // Report.
    engine::Report& report() override { return m_module.report; }
    // Each call hands out a new document that the caller owns. defaultCommand writes it to a file,
    // and loadReport passes it straight to the report.
    std::unique_ptr<engine::ReportDocument> defaultReport() const override {
        return report::storedDefaultReport();
    }

private:
    report::ReportModule m_module;
};

// Thrown by runCommand for a missing variable or object, and printed by main exactly as built.
struct Failure {
    std::string line;  // FILE:LINE:COL: message
};

std::string scriptErrorLine(const script::ScriptError& e, const std::string& report) {
    const auto& p = e.position();
    return (p.file.empty() ? report : p.file) + ":" + std::to_string(p.line) + ":" +
           std::to_string(p.column) + ": " + e.what();
}

void loadReport(ReportToolModule& module, const std::string& path) {
    // "-" selects the module's default report instead of a file.
    if (path == "-") {
        module.report().loadFromDocument(module.defaultReport());
    } else {
        module.report().loadFromFile(path, true);
    }
}

std::string textOf(const script::Value& value) {
    return platform::utf16ToUtf8(value.toText());
}

// A page number of the command line: digits only, from 1.
std::optional<int> parsePageNumber(const std::string& text) {
    // Allows at most 9 digits, so std::stoi cannot overflow an int. "0" and "00" are rejected by
    // the check below.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const int page = std::stoi(text);
    return page >= 1 ? std::optional<int>(page) : std::nullopt;
}

// Prepares the loaded report; a person at a terminal sees the pages count up (a long report
// shows it is alive, and Ctrl+C ends it as any program).
void prepare(ReportToolModule& module) {
    // Progress is shown only when standard error is a terminal, so redirected output gets no
    // carriage-return noise.
    const bool showProgress = platform::standardErrorIsTerminal();
    if (showProgress) {
        module.report().setProgressCallback([](int pages) {
            // Reports only every tenth page, rewriting the same line through the leading \r.
            if (pages % 10 == 0) {
                std::cerr << "\rpreparing: page " << pages << std::flush;
            }
        });
    }
    // The destructor also runs when prepareReport throws, so the progress line is erased (\r then
    // erase-to-end-of-line) before main prints the error.
    struct EndLine {
        bool shown;
        ~EndLine() {
            if (shown) {
                std::cerr << "\r\033[K" << std::flush;
            }
        }
    } endLine{showProgress};
    // Preparing happens only after the callback is set, so the first pages are counted too.
    module.report().prepareReport(true);
}

int runCommand(ReportToolModule& module, const std::vector<std::string>& args) {
    if (args.empty()) {
        std::cerr << kUsageText;
        return kUsage;
    }
    const auto& report = args[0];
    // The pairs keep command-line order, so values print in the order they were asked for.
    std::vector<std::pair<bool, std::string>> wanted;  // true: variable, false: object
    for (std::size_t i = 1; i < args.size(); ++i) {
        // A --var or --object with no following name falls to the error branch.
        if ((args[i] == "--var" || args[i] == "--object") && i + 1 < args.size()) {
            wanted.emplace_back(args[i] == "--var", args[i + 1]);
            ++i;
        } else {
            std::cerr << "tarn_report: unexpected argument " << args[i] << "\n";
            return kUsage;
        }
    }
    // The report is loaded only after every argument has been checked, so a bad command line never
    // prepares anything.
    loadReport(module, report);
    prepare(module);
    // Without --var or --object, Rv1 is printed if the script has it. A report without Rv1 prints
    // nothing and still exits 0.
    if (wanted.empty()) {
        if (auto rv1 = module.report().variable(u"Rv1")) {
            std::cout << textOf(*rv1) << "\n";
        }
        return kOk;
    }
    for (const auto& [isVariable, name] : wanted) {
        auto name16 = platform::utf8ToUtf16(name);
        if (isVariable) {
            auto value = module.report().variable(name16);
            if (!value) {
                // 0:0 because a name given on the command line has no position in the report.
                throw Failure{report + ":0:0: the script has no variable " + name};
            }
            std::cout << textOf(*value) << "\n";
        } else {
            auto* object = module.report().findObject(name16);
            if (!object) {
                throw Failure{report + ":0:0: the report has no object " + name};
            }
            // The object's Text attribute is read after preparing, so it holds the prepared value.
            std::cout << platform::utf16ToUtf8(object->attribute(u"Text")) << "\n";
        }
    }
    return kOk;
}

int checkCommand(ReportToolModule& module, const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << kUsageText;
        return kUsage;
    }
    loadReport(module, args[0]);
    // Compile errors leave here as ScriptError and are printed by main as FILE:LINE:COL. When
    // compiling succeeds, warnings are listed and the exit code stays 0.
    module.report().compileScript();
    for (const auto& warning : module.report().warnings()) {
        std::cout << args[0] << ":" << warning.line
                  << ": warning: " << platform::utf16ToUtf8(warning.object) << ": "
                  << warning.message << "\n";
    }
    return kOk;
}

// Loads and prepares the report for drawing: memos grow to their text as drawn. nullptr where
// this build has no drawing library.
std::unique_ptr<Drawing> prepareForDrawing(ReportToolModule& module, const std::string& report,
                                           int& argc, char** argv) {
    // Loading comes before starting the drawing library, so a broken report is reported even in a
    // build without it.
    loadReport(module, report);
    auto drawing = startDrawing(argc, argv);
    if (drawing) {
        // The measure must be set before prepare, or memos would not grow to their drawn text.
        module.report().setTextMeasure(drawing->textMeasure());
        prepare(module);
    }
    return drawing;
}

int pdfCommand(ReportToolModule& module, const std::vector<std::string>& args, int& argc,
               char** argv) {
    if (args.size() != 2) {
        std::cerr << kUsageText;
        return kUsage;
    }
    auto drawing = prepareForDrawing(module, args[0], argc, argv);
    // The reason has already been printed by startDrawing; only the exit code is left to give.
    if (!drawing) {
        return kFailed;
    }
    drawing->exportPdf(module.report().preparedPages(), args[1]);
    return kOk;
}

int exportCommand(ReportToolModule& module, const std::vector<std::string>& args, int& argc,
                  char** argv) {
    std::optional<int> page;
    // --page is parsed only in the four-argument form. "--page 0" or "--page x" leaves page empty
    // and gives the usage text.
    if (args.size() == 4 && args[2] == "--page") {
        page = parsePageNumber(args[3]);
    }
    if ((args.size() != 2 && args.size() != 4) || (args.size() == 4 && !page)) {
        std::cerr << kUsageText;
        return kUsage;
    }
    auto drawing = prepareForDrawing(module, args[0], argc, argv);
    if (!drawing) {
        return kFailed;
    }
    drawing->exportPages(module.report().preparedPages(), args[1], page);
    return kOk;
}

int functionsCommand(ReportToolModule& module) {
    std::vector<std::u16string> categories;
    // Categories keep the order in which they first appear among the functions; they are not
    // sorted.
    for (const auto& f : module.report().functions()) {
        if (std::find(categories.begin(), categories.end(), f.category) == categories.end()) {
            categories.push_back(f.category);
        }
    }
    const auto printEntry = [](std::u16string_view text, std::u16string_view description) {
        std::cout << "  " << platform::utf16ToUtf8(text) << "\n      "
                  << platform::utf16ToUtf8(description) << "\n";
    };
    for (const auto& category : categories) {
        std::cout << platform::utf16ToUtf8(category) << "\n";
        for (const auto& f : module.report().functions()) {
            if (f.category == category) {
                printEntry(f.declaration, f.description);
            }
        }
    }
    // The engine's built-ins follow, each category under its own heading.
    for (const std::u16string_view category : script::builtinCategories()) {
        std::cout << "Built-in: " << platform::utf16ToUtf8(category) << "\n";
        for (const auto& f : script::builtinFunctions()) {
            if (f.category == category) {
                printEntry(f.usage, f.description);
            }
        }
    }
    return kOk;
}

int defaultCommand(ReportToolModule& module, const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << kUsageText;
        return kUsage;
    }
    // Writes a fresh copy of the default report to the given path.
    engine::writeFr3File(*module.defaultReport(), args[0]);
    return kOk;
}

int dispatch(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << kUsageText;
        return kUsage;
    }
    // The command is copied before it is erased, so each handler receives args that start with its
    // own first argument.
    const auto command = args[0];
    args.erase(args.begin());
    if (command == "--help" || command == "-h") {
        std::cout << kUsageText;
        return kOk;
    }
    if (command == "--version") {
        std::cout << "tarn_report " << TARN_VERSION << "\n";
        return kOk;
    }
    // The module is built only after --help and --version are handled, so those two never create a
    // Report.
    auto module = makeReportToolModule();
    if (command == "run") {
        return runCommand(*module, args);
    }
    if (command == "check") {
        return checkCommand(*module, args);
    }
    if (command == "pdf") {
        // argc and argv go on by reference because QGuiApplication may remove its own options from
        // them. args was copied earlier, so it is not affected.
        return pdfCommand(*module, args, argc, argv);
    }
    if (command == "export") {
        return exportCommand(*module, args, argc, argv);
    }
    if (command == "functions") {
        return functionsCommand(*module);
    }
    if (command == "default") {
        return defaultCommand(*module, args);
    }
    std::cerr << "tarn_report: unknown command " << command << "\n" << kUsageText;
    return kUsage;
}

// argv[1] is the command, so argv[2] is the report for run, check, pdf and export. Error lines for
// other commands use that argument or "-".
std::string reportArgument(int argc, char** argv) {
    return argc > 2 ? std::string(argv[2]) : std::string("-");
}

}  // namespace

std::unique_ptr<ReportToolModule> makeReportToolModule() {
    return std::make_unique<ProgramReportModule>();
}

}  // namespace tarn::tools

int main(int argc, char** argv) {
    using namespace tarn;
    try {
        // The specific error types are caught before std::exception, so each keeps its own
        // FILE:LINE:COL form.
        return tools::dispatch(argc, argv);
    } catch (const engine::ReportError& e) {
        std::cerr << e.formatted() << "\n";
    } catch (const script::ScriptError& e) {
        std::cerr << tools::scriptErrorLine(e, tools::reportArgument(argc, argv)) << "\n";
    } catch (const tools::Failure& e) {
        std::cerr << e.line << "\n";
    } catch (const std::exception& e) {
        std::cerr << tools::reportArgument(argc, argv) << ":0:0: " << e.what() << "\n";
    }
    // Every caught error ends with exit code 1.
    return tools::kFailed;
}
