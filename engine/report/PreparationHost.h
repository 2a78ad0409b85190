// What preparation asks of the script side: expression values, event handlers, data set sizes.
// Layout stays free of the script engine so it can be tested and fuzzed on its own.
#pragma once

#include <string>
#include <string_view>

#include "engine/report/ReportObject.h"

namespace tarn::engine {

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
    // Calls the script procedure named by an event property, with the object as Sender.
    virtual void raiseEvent(std::u16string_view procedure, ReportObject& object) = 0;
    // Rows of a data set; 0 for a set with no data behind it.
    virtual int dataSetRows(std::u16string_view /*dataSetName*/) { return 0; }
    virtual void setPosition(const PrintPosition& /*position*/) {}
};

}  // namespace tarn::engine
