// Load_Data over a generated ledger of 1,000,000 raz.dat and 200,000 rbz.dat records (warm
// cache), next to a plain block read of the same files as the floor to compare with.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/GeneratedLedger.h"
#include "report/AccountingData.h"
#include "report/AccountingRecord.h"
#include "report/LedgerGenerator.h"

namespace {

constexpr std::uint64_t kRazRecords = 1000000;
constexpr std::uint64_t kRbzRecords = 200000;

// Written once per process.
const tarn::bench::GeneratedLedger& ledger() {
    static const tarn::bench::GeneratedLedger instance(kRazRecords, kRbzRecords);
    return instance;
}

constexpr std::int64_t kBytes = (kRazRecords + kRbzRecords) * tarn::report::kRecordSize;

void BM_LoadData(benchmark::State& state) {
    const std::u16string folder = ledger().folderText();
    tarn::report::SumTable table;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarn::report::Load_Data(
            table, folder, 0, 0, tarn::bench::kBenchToday, tarn::bench::kBenchToday));
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMillisecond);

void BM_LoadDataFiltered(benchmark::State& state) {
    const std::u16string folder = ledger().folderText();
    tarn::report::SumTable table;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarn::report::Load_Data(
            table, folder, 986, 0, tarn::bench::kBenchToday, tarn::bench::kBenchToday));
    }
    state.SetBytesProcessed(state.iterations() * kRazRecords * tarn::report::kRecordSize);
}
BENCHMARK(BM_LoadDataFiltered)->Unit(benchmark::kMillisecond);

// Reading both files in 128 KiB blocks and doing nothing with the bytes, as cat does.
void BM_PlainRead(benchmark::State& state) {
    std::vector<char> buffer(128 * 1024);
    for (auto _ : state) {
        for (const char* name : {"raz.dat", "rbz.dat"}) {
            std::filebuf file;
            file.open(ledger().folder() / name, std::ios::in | std::ios::binary);
            while (file.sgetn(buffer.data(), static_cast<std::streamsize>(buffer.size())) > 0) {
                benchmark::ClobberMemory();
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
