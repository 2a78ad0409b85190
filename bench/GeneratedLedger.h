// A generated ledger for the benches: raz.dat and rbz.dat of the given sizes, seed 1, dated
// around 1403/05/10, written into a temporary folder that goes with the object.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/TextCodec.h"
#include "report/LedgerGenerator.h"

namespace tarn::bench {

inline constexpr report::PackedJalaliDate kBenchToday = report::packDate(103, 5, 10);

class GeneratedLedger {
public:
    GeneratedLedger(std::uint64_t razRecords, std::uint64_t rbzRecords) {
        std::string pattern = std::filesystem::temp_directory_path() / "tarn-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        }
        m_folder = pattern;
        report::LedgerOptions options;
        options.razRecords = razRecords;
        options.rbzRecords = rbzRecords;
        options.seed = 1;
        options.today = kBenchToday;
        report::writeLedger(m_folder, options);
    }
    GeneratedLedger(const GeneratedLedger&) = delete;
    GeneratedLedger& operator=(const GeneratedLedger&) = delete;
    ~GeneratedLedger() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    const std::filesystem::path& folder() const { return m_folder; }
    std::u16string folderText() const { return platform::utf8ToUtf16(m_folder.string()); }

private:
    std::filesystem::path m_folder;
};

}  // namespace tarn::bench
