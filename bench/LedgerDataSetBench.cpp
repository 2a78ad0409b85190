// The ledger data set over a generated raz.dat of 1,000,000 records (warm cache): opening it,
// walking every row reading Kind and Amount as a data band does, and the bytes a row holds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/GeneratedLedger.h"
#include "report/LedgerDataSet.h"
#include "report/LedgerGenerator.h"

namespace {

using tarn::report::LedgerDataSet;

constexpr std::uint64_t kRazRecords = 1000000;

// Written once per process, with an empty rbz.dat.
const tarn::bench::GeneratedLedger& ledger() {
    static const tarn::bench::GeneratedLedger instance(kRazRecords, 0);
    return instance;
}

tarn::report::LedgerSelection fullSelection() {
    tarn::report::LedgerSelection selection;
    selection.folder = ledger().folderText();
    return selection;
}

// Every row's Kind and Amount through value(), as a band's expressions read them.
double walk(LedgerDataSet& set, std::size_t kind, std::size_t amount) {
    double total = 0;
    for (set.first(); !set.eof(); set.next()) {
        total += set.value(kind).toInt32() + set.value(amount).toDouble();
    }
    return total;
}

void reportRows(benchmark::State& state, const LedgerDataSet& set) {
    const auto rows = static_cast<double>(*set.rowCount());
    state.counters["rows"] = rows;
    state.counters["bytes_per_row"] = static_cast<double>(set.rowBytes()) / rows;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows));
}

void BM_LedgerDataSetOpenAndWalk(benchmark::State& state) {
    const auto selection = fullSelection();
    for (auto _ : state) {
        LedgerDataSet set(selection);
        benchmark::DoNotOptimize(walk(set, *set.fieldIndex(u"Kind"), *set.fieldIndex(u"Amount")));
    }
    reportRows(state, LedgerDataSet(selection));
}
BENCHMARK(BM_LedgerDataSetOpenAndWalk)->Unit(benchmark::kMillisecond);

void BM_LedgerDataSetOpen(benchmark::State& state) {
    const auto selection = fullSelection();
    for (auto _ : state) {
        LedgerDataSet set(selection);
        benchmark::DoNotOptimize(set.rowCount());
    }
    reportRows(state, LedgerDataSet(selection));
}
BENCHMARK(BM_LedgerDataSetOpen)->Unit(benchmark::kMillisecond);

void BM_LedgerDataSetWalk(benchmark::State& state) {
    LedgerDataSet set(fullSelection());
    const std::size_t kind = *set.fieldIndex(u"Kind");
    const std::size_t amount = *set.fieldIndex(u"Amount");
    for (auto _ : state) {
        benchmark::DoNotOptimize(walk(set, kind, amount));
    }
    reportRows(state, set);
}
BENCHMARK(BM_LedgerDataSetWalk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
