// libFuzzer target: arbitrary bytes as raz.dat and rbz.dat, summed by Load_Data with filters
// and a date range taken from the first bytes, and compared with the record rules read one
// record at a time (fakes/LedgerOracle.h). The batched, branch-free summing must give exactly
// the same table.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fakes/LedgerOracle.h"
#include "fakes/TempFolder.h"
#include "report/AccountingData.h"

namespace {

using tarn::report::SumTable;

// The filters worth trying: none, each level, codes of the derived tests, a negative one.
constexpr std::array<std::int32_t, 8> kFilters{0, 12, 986, 5000, 999141, 12345678, -1, 990};

bool sameSum(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// The data folder the inputs are written to, removed when the program ends.
const std::filesystem::path& ledgerFolder() {
    static const tarn::fakes::TempFolder folder;
    return folder.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 7 || size > 75 * 400) {
        return 0;
    }
    const std::int32_t shs = kFilters[data[0] % kFilters.size()];
    const std::int32_t kal = kFilters[(data[0] / kFilters.size()) % kFilters.size()];
    std::uint16_t from = 0;
    std::uint16_t to = 0;
    std::memcpy(&from, data + 1, 2);
    std::memcpy(&to, data + 3, 2);
    const std::size_t razSize = std::min<std::size_t>(size - 7, data[5] * 75u + data[6] % 75u);
    const std::string_view rest(reinterpret_cast<const char*>(data) + 7, size - 7);
    const std::string_view raz = rest.substr(0, razSize);
    const std::string_view rbz = rest.substr(razSize);
    std::ofstream(ledgerFolder() / "raz.dat", std::ios::binary | std::ios::trunc) << raz;
    std::ofstream(ledgerFolder() / "rbz.dat", std::ios::binary | std::ios::trunc) << rbz;

    SumTable table;
    const double result =
        tarn::report::Load_Data(table, ledgerFolder().u16string(), shs, kal, from, to);
    const tarn::fakes::LedgerTotals expected =
        tarn::fakes::ledgerTotals(raz, false, rbz, shs, kal, from, to);
    for (std::size_t p = 0; p < expected.size(); ++p) {
        for (std::size_t c = 0; c < expected[p].size(); ++c) {
            if (!sameSum(table.values[p][c], expected[p][c])) {
                std::abort();
            }
        }
    }
    if (!sameSum(result, std::floor(expected[1][1]))) {
        std::abort();
    }
    return 0;
}
