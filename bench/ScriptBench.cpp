// The script engine on fixed programs: the five of the comparison with Lua and Python, plus
// compiling a mid-sized script. Each benchmark compiles once and times run().
#include <benchmark/benchmark.h>

#include <string>

#include "engine/script/Script.h"

namespace {

using tarn::script::Script;
using tarn::script::Value;

// fib(27) makes 635,621 calls (2 × fib(28) − 1, with fib(28) = 317,811), so this mostly times
// script function calls and integer recursion; the result lands in the global r.
constexpr const char16_t* kFib =
    u"int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }\n"
    u"int r;\n{ r = fib(27); }";
constexpr const char16_t* kSum =
    u"long total;\n{ for (int i = 0; i < 10000000; i++) total = total + i; }";
// The text grows to 200,000 characters one `+` at a time, so the time depends on how the engine
// builds each new string from the old one.
constexpr const char16_t* kAppend =
    u"string s;\n{ for (int i = 0; i < 200000; i++) s = s + \"x\"; }";
constexpr const char16_t* kConvert =
    u"long total;\n{ for (int i = 0; i < 1000000; i++) total = total + StrToInt(IntToStr(i)); }";
// Echo is the host function registered in runProgram, so each of the million iterations crosses
// into the C++ callback and back.
constexpr const char16_t* kHost =
    u"long total;\n{ for (int i = 0; i < 1000000; i++) total = total + Echo(i); }";

// Every program gets the same Echo declaration and callback, whether it calls Echo or not.
// Compilation happens once, before the timed loop, so each iteration times run() alone. The
// callback returns args[0], so it relies on Echo's single declared parameter.
void runProgram(benchmark::State& state, const char16_t* source) {
    Script script;
    script.addFunction(u"function Echo(x: Variant): Variant;", u"Bench", u"");
    script.setUserFunctionCallback(
        [](std::u16string_view, std::span<const Value> args) { return args[0]; });
    script.setSource(source);
    script.compile();
    for (auto _ : state) {
        script.run();
    }
}

void BM_Fib27(benchmark::State& state) {
    runProgram(state, kFib);
}
void BM_Sum10M(benchmark::State& state) {
    runProgram(state, kSum);
}
void BM_Append200k(benchmark::State& state) {
    runProgram(state, kAppend);
}
void BM_IntToStrRoundTrip1M(benchmark::State& state) {
    runProgram(state, kConvert);
}
void BM_HostCall1M(benchmark::State& state) {
    runProgram(state, kHost);
}

// Appending n characters: linear time shows as a constant time per item.
void BM_AppendScaling(benchmark::State& state) {
    Script script;
    script.addFunction(u"function Count: Integer;", u"Bench", u"");
    // The length reaches the script through the host function Count, not through the source text,
    // so one source serves every Arg; for Arg(100000), Count returns 100000.
    const auto count = static_cast<std::int32_t>(state.range(0));
    script.setUserFunctionCallback(
        [count](std::u16string_view, std::span<const Value>) { return Value(count); });
    script.setSource(u"string s; int n;\n{ n = Count; for (int i = 0; i < n; i++) s += \"x\"; }");
    script.compile();
    for (auto _ : state) {
        script.run();
    }
    // Items are appended characters, so a linear engine shows the same time per item at 1,000,000
    // as at 10,000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Compile(benchmark::State& state) {
    std::u16string source;
    for (int i = 0; i < 200; ++i) {
        // n is 'a' followed by the ones, tens and hundreds digits, in that order: i = 123 gives
        // "a321", a function fa321 that adds the literal 321. For i below 200, each name is
        // distinct.
        const std::u16string n = std::u16string(1, u'a') + static_cast<char16_t>(u'0' + i % 10) +
                                 static_cast<char16_t>(u'0' + i / 10 % 10) +
                                 static_cast<char16_t>(u'0' + i / 100);
        source += u"int f" + n + u"(int x) { if (x > 1) return x * 2 + " + n.substr(1) +
                  u"; string s = \"v\" + x; return Length(s); }\n";
    }
    source += u"{ }";
    Script script;
    script.setSource(source);
    for (auto _ : state) {
        // setSource runs inside the loop, so its cost is timed along with compile().
        script.setSource(source);
        script.compile();
    }
}

BENCHMARK(BM_Fib27)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sum10M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Append200k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntToStrRoundTrip1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostCall1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendScaling)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
