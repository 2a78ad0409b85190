// The memo editor's insertables: variables, data sets and functions with their help texts.
#include "engine/ui/Insertables.h"

#include <algorithm>

#include "engine/builtins/Builtins.h"

namespace tarn::ui {
namespace {

constexpr std::u16string_view kSystemVariables[] = {u"Date", u"Time", u"Page#", u"TotalPages#",
                                                    u"Line#"};

std::u16string bracketed(std::u16string_view inside) {
    return u"[" + std::u16string(inside) + u"]";
}

void addFunctions(const engine::Report& report, std::vector<Insertable>& out) {
    std::vector<Insertable> host;
    for (const script::FunctionInfo& function : report.functions()) {
        host.push_back({InsertableKind::Function, function.category, function.name,
                        bracketed(function.name + u"()"), function.description});
    }
    std::stable_sort(host.begin(), host.end(), [](const Insertable& a, const Insertable& b) {
        return a.category < b.category;
    });
    out.insert(out.end(), host.begin(), host.end());
    // The built-ins by category, in the order `tarn_report functions` lists them.
    for (std::u16string_view category : script::builtinCategories()) {
        for (const script::BuiltinFunction& function : script::builtinFunctions()) {
            if (function.category != category) {
                continue;
            }
            out.push_back(
                {InsertableKind::Function, std::u16string(category), std::u16string(function.name),
                 bracketed(std::u16string(function.name) + (function.maxArgs == 0 ? u"" : u"()")),
                 std::u16string(function.usage) + u": " + std::u16string(function.description)});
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
                       variable.expression});
    }
    for (std::u16string_view name : kSystemVariables) {
        out.push_back(
            {InsertableKind::SystemVariable, {}, std::u16string(name), bracketed(name), {}});
    }
    std::vector<std::u16string> dataSets;
    if (const engine::ReportObject* list = report.document().root().child(u"Datasets")) {
        for (const auto& item : list->children()) {
            dataSets.push_back(item->attribute(u"DataSetName"));
        }
    }
    dataSets.insert(dataSets.end(), extraDataSets.begin(), extraDataSets.end());
    for (const std::u16string& name : dataSets) {
        if (!name.empty() && std::none_of(out.begin(), out.end(), [&](const Insertable& item) {
                return item.kind == InsertableKind::DataSet && item.label == name;
            })) {
            out.push_back({InsertableKind::DataSet, {}, name, bracketed(name + u".\"Field\""), {}});
        }
    }
    addFunctions(report, out);
    return out;
}

}  // namespace tarn::ui
