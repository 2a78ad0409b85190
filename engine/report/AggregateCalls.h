// Finds the aggregate calls in a memo's expression (`SUM(<Sales."Amount">, MasterData1)`,
// `COUNT(MasterData1, 1)`) and puts a stand-in in place of each, so that the rest of the
// expression evaluates as usual while the totals are kept by preparation, row by row. Calls in
// script code are read from their arguments as written, with the same rules.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarn::engine {

enum class AggregateFunction : std::uint8_t { Sum, Count, Avg, Min, Max };

// Flags as report files store them.
inline constexpr int kAggregateCountsHiddenRows = 1;
inline constexpr int kAggregateRunsOn = 2;  // a running total, never reset

struct AggregateCall {
    AggregateFunction function = AggregateFunction::Sum;
    std::u16string expression;  // empty for COUNT
    std::u16string bandName;    // empty: the band the scope prints for
    int flags = 0;
};

// The expression with every aggregate call replaced by what standIn returns for it. Calls are
// recognised outside string literals and `<...>` names; a call with arguments of the wrong
// shape is left as it stands, for the script to report.
std::u16string replaceAggregateCalls(
    std::u16string_view expression,
    const std::function<std::u16string(const AggregateCall&)>& standIn);

// The aggregate that a call of `name` with these arguments (as written) makes; nullopt when the
// name is no aggregate's or the arguments are not of its shape.
std::optional<AggregateCall> aggregateCallOf(std::u16string_view name,
                                             std::span<const std::u16string> arguments);

// The aggregate's name as report files spell it ("SUM"), for messages.
std::string aggregateName(AggregateFunction function);

}  // namespace tarn::engine
