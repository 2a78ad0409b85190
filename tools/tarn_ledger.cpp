// tarn_ledger: writes sample accounting data files (raz.dat, rbz.dat) into a folder.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextCodec.h"
#include "report/JalaliCalendar.h"
#include "report/LedgerGenerator.h"

namespace {

// Printed alone for --help or -h, after an unexpected argument, and on its own when no folder is
// given; an unusable --today gets only its own message.
constexpr std::string_view kUsage =
    "usage: tarn_ledger OUT_FOLDER [--records N] [--rbz-records M] [--seed S]\n"
    "                   [--today YYYY/MM/DD] [--deleted PERCENT]\n"
    "Writes OUT_FOLDER/raz.dat (N records, default 10000) and OUT_FOLDER/rbz.dat (M records,\n"
    "default 2000) with sample records dated around the given Jalali day (default: today).\n"
    "--deleted makes that share of the records (0 to 100, default 0) deleted or foreign ones,\n"
    "whose kinds the reports skip.\n"
    "The same seed (default 1) always gives the same files.\n"
    "Trying reports over these files: docs/reports.md in the source tree.\n";

// Accepts digits only and at most 18 of them, so std::stoull cannot overflow. Empty text, a sign,
// spaces or a 19th digit give nullopt. Leading zeros are allowed, so "007" reads as 7.
std::optional<std::uint64_t> readCount(std::string_view text) {
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != text.npos) {
        return std::nullopt;
    }
    return std::stoull(std::string(text));
}

// A real Jalali day "YYYY/MM/DD" that a packed date can hold (years 1300 to 1427), or nullopt:
// the generator masks fields that do not fit, so an impossible date would give a wrong ledger.
std::optional<tarn::report::PackedJalaliDate> readToday(std::string_view text) {
    // Checks the fixed layout first. "1402/1/5" fails because it is 8 characters long, and the
    // slashes must sit at positions 4 and 7.
    if (text.size() != 10 || text[4] != '/' || text[7] != '/') {
        return std::nullopt;
    }
    // Every position except the two slashes must be a digit. This is also why the std::stoi calls
    // below cannot throw.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
    }
    const int year = std::stoi(std::string(text.substr(0, 4)));
    const int month = std::stoi(std::string(text.substr(5, 2)));
    const int day = std::stoi(std::string(text.substr(8, 2)));
    // Only the year range and the month range are checked here; the day needs the month's length
    // below.
    if (year < 1300 || year > 1427 || month < 1 || month > 12) {
        return std::nullopt;
    }
    const bool leap = tarn::report::isJalaliLeapYear(year);
    // The day is checked against the month's length in a leap or common year. For example, day 30
    // of month 12 passes only in a year that isJalaliLeapYear accepts.
    if (day < 1 || day > tarn::report::MonthLengths[0][leap ? 1 : 0][month - 1]) {
        return std::nullopt;
    }
    // The text is already checked, so the date is built by the same parser used for report dates,
    // which takes UTF-16.
    return tarn::report::parseJalaliDateText(tarn::platform::utf8ToUtf16(text));
}

// The output folder and the generator options. Fields not set on the command line keep the
// defaults of LedgerOptions.
struct Arguments {
    std::string folder;
    tarn::report::LedgerOptions options;
};

// Reads the command line; nullopt (after a message) when it is not usable.
std::optional<Arguments> readArguments(const std::vector<std::string_view>& args) {
    Arguments result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool hasValue = i + 1 < args.size();
        std::optional<std::uint64_t> count;
        // The count is read inside the condition. A missing or non-numeric value makes the whole
        // branch false, so "--records x" falls through to the final else and is reported as
        // unexpected.
        if ((arg == "--records" || arg == "--rbz-records" || arg == "--seed") && hasValue &&
            (count = readCount(args[i + 1]))) {
            (arg == "--records"       ? result.options.razRecords
             : arg == "--rbz-records" ? result.options.rbzRecords
                                      : result.options.seed) = *count;
            // Skips the value that was just consumed.
            ++i;
        } else if (arg == "--deleted" && hasValue && (count = readCount(args[i + 1])) &&
                   *count <= 100) {
            // Values above 100 fail the condition above and end as an unexpected argument, like a
            // non-number does.
            result.options.skippedPercent = *count;
            ++i;
        } else if (arg == "--today" && hasValue) {
            // The value is consumed even when it is wrong, and the error names it without printing
            // the usage.
            const std::string_view text = args[++i];
            const auto today = readToday(text);
            if (!today) {
                std::cerr << "tarn_ledger: --today '" << text
                          << "' is not a real Jalali date YYYY/MM/DD of the years 1300 to 1427\n";
                return std::nullopt;
            }
            result.options.today = *today;
        } else if (result.folder.empty() && !arg.starts_with("--")) {
            result.folder = arg;
        } else {
            std::cerr << "tarn_ledger: unexpected argument '" << arg << "'\n" << kUsage;
            return std::nullopt;
        }
    }
    if (result.folder.empty()) {
        std::cerr << kUsage;
        return std::nullopt;
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // --help is checked before any parsing, so it wins anywhere on the line, even in a value's
    // place.
    for (std::string_view arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
    }
    std::optional<Arguments> parsed = readArguments(args);
    if (!parsed) {
        // Exit code 2 marks an unusable command line; failures while writing give 1.
        return 2;
    }
    try {
        // Zero is read as "no --today given". The day then comes from parsing the text that
        // Dat_m_sh returns for an empty argument.
        if (parsed->options.today == 0) {
            parsed->options.today = tarn::report::parseJalaliDateText(tarn::report::Dat_m_sh(u""));
        }
        // Any std::exception thrown while writing is caught below and turned into exit code 1.
        tarn::report::writeLedger(parsed->folder, parsed->options);
        std::cout << "wrote " << parsed->options.razRecords << " records to raz.dat and "
                  << parsed->options.rbzRecords << " records to rbz.dat in " << parsed->folder
                  << "\n";
    } catch (const std::exception& error) {
        std::cerr << "tarn_ledger: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
