// libFuzzer target: arbitrary bytes as raz.dat and rbz.dat, summed by Load_Data with filters
// and a date range taken from the first bytes, and compared with a plain record-by-record
// reading of the format. The batched, branch-free summing must give exactly the same table.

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

#include "fakes/TempFolder.h"
#include "report/AccountingData.h"

namespace {

using tarn::report::SumTable;

// The filters worth trying: none, each level, codes of the derived tests, a negative one.
constexpr std::array<std::int32_t, 8> kFilters{0, 12, 986, 5000, 999141, 12345678, -1, 990};

struct Record {
    int kind;
    std::uint16_t date;
    std::uint32_t kal;
    std::uint32_t shs;
    double amount;
};

Record recordAt(std::string_view bytes) {
    Record r{};
    r.kind = static_cast<unsigned char>(bytes[0]) & 0x7F;
    std::memcpy(&r.date, bytes.data() + 1, 2);
    std::memcpy(&r.kal, bytes.data() + 11, 4);
    std::memcpy(&r.shs, bytes.data() + 15, 4);
    std::memcpy(&r.amount, bytes.data() + 30, 8);
    return r;
}

int periodOf(std::uint16_t date, std::uint16_t from, std::uint16_t to) {
    int period = 1;
    if (from != 0 && date < from) {
        period = 0;
    }
    if (to != 0 && date > to) {
        period = 2;
    }
    return period;
}

bool passes(std::int32_t filter, std::uint32_t code) {
    return filter == 0 || static_cast<std::int64_t>(tarn::report::codeAtLevel(
                              code, tarn::report::codeLevel(filter))) == filter;
}

void referenceRaz(SumTable& t, std::string_view file, std::int32_t shs, std::int32_t kal,
                  std::uint16_t from, std::uint16_t to) {
    for (std::size_t at = 0; at + 75 <= file.size(); at += 75) {
        const Record r = recordAt(file.substr(at, 75));
        if (r.kind == 0 || r.kind > 69 || !passes(kal, r.kal) || !passes(shs, r.shs)) {
            continue;
        }
        const bool flagged = tarn::report::isFlagged(r.kind, r.shs);
        auto& row = t.values[static_cast<std::size_t>(periodOf(r.date, from, to))];
        row[static_cast<std::size_t>(r.kind)] += r.amount;
        const std::uint32_t shsCut = tarn::report::codeAtLevel(r.shs, 1);
        const std::uint32_t kalCut = tarn::report::codeAtLevel(r.kal, 2);
        if (shsCut == 986) {
            row[flagged ? 3 : 4] += r.amount;
        }
        if (kalCut == 999140 || kalCut == 999141) {
            row[flagged ? 70 : 71] += r.amount;
        }
        if (shsCut == 990) {
            row[flagged ? 72 : 73] += r.amount;
        }
    }
}

void referenceRbz(SumTable& t, std::string_view file, std::uint16_t from, std::uint16_t to) {
    for (std::size_t at = 0; at + 75 <= file.size(); at += 75) {
        const Record r = recordAt(file.substr(at, 75));
        if (r.kind == 0 || r.kind > 69) {
            continue;
        }
        auto& row = t.values[static_cast<std::size_t>(periodOf(r.date, from, to))];
        if (r.kind == 52) {
            row[72] += r.amount;
        }
        row[static_cast<std::size_t>(r.kind)] += r.amount;
    }
}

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
    SumTable expected;
    referenceRaz(expected, raz, shs, kal, from, to);
    if (shs == 0 && kal == 0) {
        referenceRbz(expected, rbz, from, to);
    }
    for (int p = 0; p < SumTable::kPeriods; ++p) {
        for (int c = 0; c < SumTable::kColumns; ++c) {
            if (!sameSum(table.at(p, c), expected.at(p, c))) {
                std::abort();
            }
        }
    }
    if (!sameSum(result, std::floor(expected.at(1, 1)))) {
        std::abort();
    }
    return 0;
}
