// The memo editor's insertables: variables, data sets and functions with their help texts.
#include "engine/ui/Insertables.h"

#include <algorithm>

#include "engine/builtins/Builtins.h"
#include "engine/ui/DesignDataSets.h"

namespace tarn::ui {
namespace {

// The system variables, offered in this order after the report's own variables; each inserts its
// name in brackets and carries no description.
constexpr std::u16string_view kSystemVariables[] = {u"Date", u"Time", u"Page#", u"TotalPages#",
                                                    u"Line#"};

// "Page#" becomes "[Page#]"; every insertable's text is built this way, so it always begins with
// "[" and ends with "]".
std::u16string bracketed(std::u16string_view inside) {
    return u"[" + std::u16string(inside) + u"]";
}

// Host functions come first, then the built-ins. Both are appended after whatever the caller has
// already put in the vector.
void addFunctions(const engine::Report& report, std::vector<Insertable>& out) {
    std::vector<Insertable> host;
    for (const script::FunctionInfo& function : report.functions()) {
        host.push_back({InsertableKind::Function,
                        function.category,
                        function.name,
                        bracketed(function.name + u"()"),
                        function.description,
                        {}});
    }
    // Sorting by category only, and stably, keeps the host's own order of functions within each
    // category while gathering each category's functions together.
    std::stable_sort(host.begin(), host.end(), [](const Insertable& a, const Insertable& b) {
        return a.category < b.category;
    });
    out.insert(out.end(), host.begin(), host.end());
    // The built-ins by category, in the order `tarn_report functions` lists them.
    for (std::u16string_view category : script::builtinCategories()) {
        // Each category scans the whole built-in list, so the order within a category follows
        // builtinFunctions(). A built-in whose category is not in builtinCategories() is never
        // offered.
        for (const script::BuiltinFunction& function : script::builtinFunctions()) {
            if (function.category != category) {
                continue;
            }
            // A built-in that takes no arguments inserts bare, as "[X]"; any other inserts
            // "[X()]", with the parentheses left for the user to fill.
            out.push_back(
                {InsertableKind::Function, std::u16string(category), std::u16string(function.name),
                 bracketed(std::u16string(function.name) + (function.maxArgs == 0 ? u"" : u"()")),
                 std::u16string(function.description), std::u16string(function.usage)});
        }
    }
}

}  // namespace

std::vector<Insertable> insertablesOf(const engine::Report& report,
                                      std::span<const std::u16string> extraDataSets) {
    std::vector<Insertable> out;
    for (const engine::ReportVariable& variable : report.document().variables()) {
        out.push_back({InsertableKind::Variable,
                       {},
                       variable.name,
                       bracketed(variable.name),
                       variable.expression,
                       {}});
    }
    for (std::u16string_view name : kSystemVariables) {
        out.push_back(
            {InsertableKind::SystemVariable, {}, std::u16string(name), bracketed(name), {}, {}});
    }
    // A set with known fields offers each field; a set without, a pattern to complete.
    for (const DesignDataSet& set : designDataSetsOf(report, extraDataSets)) {
        // A set with no known fields gets a single entry with an empty category, so it sits
        // directly under the data sets. Its text is fieldExpression's form for the placeholder
        // field "Field".
        if (set.fields.empty()) {
            out.push_back({InsertableKind::DataSet,
                           {},
                           set.userName,
                           fieldExpression(set.userName, u"Field"),
                           {},
                           {}});
        }
        // Each field's category is the set's name, which is what later groups the fields under one
        // branch per set.
        for (const std::u16string& field : set.fields) {
            out.push_back({InsertableKind::DataSet,
                           set.userName,
                           field,
                           fieldExpression(set.userName, field),
                           {},
                           {}});
        }
    }
    // Functions go last, so the order matches the one the header promises for the tree.
    addFunctions(report, out);
    return out;
}

}  // namespace tarn::ui
