// What preparation asks of the script side: expression values, event handlers, data sets.
// Layout stays free of the script engine so it can be tested and fuzzed on its own.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/data/DataSet.h"
#include "engine/report/AggregateCalls.h"
#include "engine/report/PreparedPage.h"
#include "engine/report/ReportObject.h"
#include "engine/value/Value.h"

namespace tarn::engine {

class AggregateTotals;

// Where preparation stands, for <Page#> and <Line#> inside expressions.
struct PrintPosition {
    int page = 0;  // 1-based page of the whole prepared report
    int line = 0;  // 1-based row of the data band being printed; 0 outside data bands
};

class PreparationHost {
public:
    virtual ~PreparationHost() = default;
    // The text of a memo expression (delimiters removed) with the view's DisplayFormat applied.
    // Fails with an error that names the view.
    virtual std::u16string expressionText(std::u16string_view expression, ReportObject& view) = 0;
    // A value with the view's DisplayFormat applied, as expressionText formats its values.
    virtual std::u16string formatValue(const script::Value& value, ReportObject& /*view*/) {
        return value.toText();
    }
    // The same text, and the number or date it shows where the expression gives one.
    virtual std::pair<std::u16string, ShownValue> expressionShown(std::u16string_view expression,
                                                                  ReportObject& view) {
        return {expressionText(expression, view), ShownValue{}};
    }
    // Calls the script procedure named by an event property, with the object as Sender.
    virtual void raiseEvent(std::u16string_view procedure, ReportObject& object) = 0;
    // The value of an expression (a band's Filter, a group's Condition, an aggregate's
    // argument) for the object; fails with an error that names the object.
    virtual script::Value evaluate(std::u16string_view expression, ReportObject& object) = 0;
    // A memo's highlight condition, where `Value` reads the memo's value; fails as evaluate.
    virtual script::Value evaluateCondition(std::u16string_view condition, ReportObject& memo,
                                            const script::Value& /*memoValue*/) {
        return evaluate(condition, memo);
    }
    // The data set a band names, opened afresh for a run of the band's rows; fails with an error
    // that names the band when the report has no such set or it cannot be opened.
    virtual DataSet& openDataSet(std::u16string_view name, ReportObject& band) = 0;
    // From now on `name."Field"` reads the current row of rows (the set, or a sorted copy).
    virtual void showDataSet(std::u16string_view /*name*/, DataSet& /*rows*/) {}
    // Fails with the message, naming the object (and its line in the report file).
    [[noreturn]] virtual void fail(const ReportObject& object, const std::string& message) = 0;
    // Where aggregate stand-ins in expressions find their values.
    virtual void setAggregateTotals(const AggregateTotals* /*totals*/) {}
    // The aggregate calls of the script's code, numbered by their place in the list: each needs
    // a total in every band its code may run for.
    virtual std::span<const AggregateCall> scriptAggregateCalls() const { return {}; }
    virtual void setPosition(const PrintPosition& /*position*/) {}
    // Asked at each row and page, also when no script runs: throws RunStoppedError when the
    // run's deadline passed or it was cancelled.
    virtual void checkStop() {}
    // A page is laid out; pages counts them so far.
    virtual void pagePrepared(int /*pages*/) {}
};

}  // namespace tarn::engine
