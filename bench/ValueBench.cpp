// Micro benchmarks of the script variant and a few built-ins, with fixed inputs.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/builtins/Builtins.h"
#include "engine/builtins/FormatFloat.h"
#include "engine/value/Operators.h"
#include "platform/Clock.h"
#include "platform/LocaleFormats.h"

namespace {

using tarn::script::BinaryOp;
using tarn::script::Value;

// This is the least a built-in needs to run: the system clock, a ShowMessage that drops its text,
// and a generator seeded with 1 so that Random gives the same numbers on every run.
class BenchContext final : public tarn::script::BuiltinContext {
public:
    const tarn::platform::Clock& clock() const override { return tarn::platform::systemClock(); }
    void showMessage(std::u16string_view) override {}
    std::mt19937_64& random() override { return m_random; }

private:
    std::mt19937_64 m_random{1};
};

// `s = s + "x"` as the interpreter runs it: the variable's value moved into the operator.
void appendText(benchmark::State& state) {
    const Value part(u"x");
    for (auto _ : state) {
        Value s(u"");
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            s = tarn::script::binaryOp(BinaryOp::Add, std::move(s), part);
        }
        benchmark::DoNotOptimize(s);
    }
    state.SetComplexityN(state.range(0));
}
// With two lengths, the library fits the timings to c·n and reports c together with the fit's RMS
// error.
BENCHMARK(appendText)->Arg(50'000)->Arg(200'000)->Complexity(benchmark::oN);

void intArithmetic(benchmark::State& state) {
    for (auto _ : state) {
        Value sum(0);
        for (std::int32_t i = 0; i < 100'000; ++i) {
            // i & 1023 keeps each addend in 0..1023. The 100,000 additions total 51,031,728 (97
            // full cycles of 523,776, plus 0..671), well inside int32.
            sum = tarn::script::binaryOp(BinaryOp::Add, sum, Value(i & 1023));
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(intArithmetic);

void intToStrAndBack(benchmark::State& state) {
    BenchContext context;
    const auto* toText = tarn::script::findBuiltinFunction(u"IntToStr");
    const auto* toInt = tarn::script::findBuiltinFunction(u"StrToInt");
    for (auto _ : state) {
        std::int64_t total = 0;
        for (std::int32_t i = 0; i < 10'000; ++i) {
            // i * 7919 reaches at most 79,182,081 at i = 9,999, so it stays in int32 and yields
            // multi-digit texts; the text is then moved straight into StrToInt's argument.
            Value args[1] = {Value(i * 7919)};
            Value text = toText->call(context, std::span<Value>(args));
            Value back[1] = {std::move(text)};
            total += toInt->call(context, std::span<Value>(back)).toInt64();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(intToStrAndBack);

void formatFloat(benchmark::State& state) {
    // Default LocaleFormats fix the separators, so the result does not depend on the machine's
    // locale. v moves by 0.01 each iteration so the input keeps changing.
    tarn::platform::setLocaleFormatsForTesting(tarn::platform::LocaleFormats{});
    double v = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarn::script::formatFloat(u"#,##0.00", v));
        v += 0.01;
    }
}
BENCHMARK(formatFloat);

}  // namespace

BENCHMARK_MAIN();
