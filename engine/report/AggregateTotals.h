// The totals behind the aggregate calls of a report's memos and script: each call, the data
// band whose rows it adds up and the band it prints in, which decides when it starts again (a
// group footer with its group, a footer with its data band's rows, a page footer with each page,
// the summary never). A call in script code has a total in every band its code may run for.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/report/AggregateCalls.h"
#include "engine/report/ReportObject.h"
#include "engine/value/Value.h"

namespace tarn::engine {

class AggregateTotals {
public:
    // Keeps a total for the call, over the rows of dataBand, printed in scopeBand (null for a
    // view outside bands); returns the name that stands for it in the rewritten expression.
    std::u16string add(const AggregateCall& call, const ReportObject& dataBand,
                       const ReportObject* scopeBand);
    // Keeps a total for the script's call number scriptCall when its code runs for scopeBand
    // (a band its totals print in, or a report page for its page's totals).
    void addForScript(std::size_t scriptCall, const AggregateCall& call,
                      const ReportObject& dataBand, const ReportObject& scopeBand);
    // Starts the totals printed in the band again, except running totals.
    void resetScope(const ReportObject& scopeBand);
    // Starts the totals of page and column bands (and of the page itself: its events and its
    // views outside bands) again.
    void resetPage();
    // Adds the data band's current row to the totals over it; evaluate gives the value of an
    // aggregate's expression on that row. A hidden row counts only for totals that ask for it.
    void addRow(const ReportObject& dataBand, bool shown,
                const std::function<script::Value(std::u16string_view)>& evaluate);
    // The value a stand-in name stands for; nullopt for any other name.
    std::optional<script::Value> valueOf(std::u16string_view name) const;
    // The value of the script's call number scriptCall in scopeBand; nullopt when it has no
    // total there.
    std::optional<script::Value> scriptValueOf(std::size_t scriptCall,
                                               const ReportObject& scopeBand) const;

    // The report variable that stands for the script's call number scriptCall, and back.
    static std::u16string scriptStandIn(std::size_t scriptCall);
    static std::optional<std::size_t> scriptCallOf(std::u16string_view name);

private:
    struct Total {
        AggregateCall call;
        const ReportObject* dataBand = nullptr;
        const ReportObject* scopeBand = nullptr;
        double sum = 0;
        long long count = 0;
        script::Value extreme;  // MIN or MAX so far
        void reset();
    };
    static script::Value valueOfTotal(const Total& total);
    std::vector<Total> m_totals;
    std::map<std::pair<std::size_t, const ReportObject*>, std::size_t> m_scriptTotals;
};

}  // namespace tarn::engine
