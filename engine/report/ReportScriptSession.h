// One run of a report's script: sets up the script engine with the report's objects, variables
// and host functions, runs the main block, then answers preparation's expressions and events.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/report/DataSetKind.h"
#include "engine/report/PreparationHost.h"
#include "engine/report/ReportDataSets.h"
#include "engine/report/ReportDocument.h"
#include "engine/script/Script.h"

namespace tarn::engine {

struct HostFunction {
    std::u16string declaration;
    std::u16string category;
    std::u16string description;
};

struct ScriptSetup {
    std::filesystem::path reportFile;  // names the report in errors; empty for built-in reports
    std::vector<HostFunction> functions;
    std::vector<DataSetKind> dataSetKinds;
    script::UserFunctionCallback callback;
    std::shared_ptr<script::BuiltinContext> context;
    std::shared_ptr<const script::RunLimit> runLimit;  // null: the run may take as long as it takes
    std::function<void(int pages)> progress;           // null: nobody is told
};

class ReportScriptSession : public PreparationHost, public UserDataSetEvents {
public:
    ReportScriptSession(ReportDocument& document, const ScriptSetup& setup);
    ~ReportScriptSession() override;

    // Syntax and names; ScriptError with the script's line and column.
    void compile();
    // The expressions in the memos' texts, compiled without running anything: the first that
    // fails raises ScriptError "Memo1: message", as it would when the report is prepared.
    void checkMemoExpressions();
    // The main block; compiles first when needed.
    void run();
    std::optional<script::Value> variable(std::u16string_view name) const;

    std::u16string expressionText(std::u16string_view expression, ReportObject& view) override;
    std::pair<std::u16string, ShownValue> expressionShown(std::u16string_view expression,
                                                          ReportObject& view) override;
    std::u16string formatValue(const script::Value& value, ReportObject& view) override;
    void raiseEvent(std::u16string_view procedure, ReportObject& object) override;
    void setPosition(const PrintPosition& position) override { m_position = position; }
    script::Value evaluate(std::u16string_view expression, ReportObject& object) override;
    script::Value evaluateCondition(std::u16string_view condition, ReportObject& memo,
                                    const script::Value& memoValue) override;
    DataSet& openDataSet(std::u16string_view name, ReportObject& band) override;
    void showDataSet(std::u16string_view name, DataSet& rows) override;
    void setAggregateTotals(const AggregateTotals* totals) override { m_aggregates = totals; }
    std::span<const AggregateCall> scriptAggregateCalls() const override {
        return m_scriptAggregates;
    }
    void checkStop() override;
    void pagePrepared(int pages) override {
        if (m_progress) {
            m_progress(pages);
        }
    }
    [[noreturn]] void fail(const ReportObject& object, const std::string& message) override {
        failIn(object, script::ScriptError(message));
    }

private:
    script::ObjectRef bindingOf(ReportObject* object);
    std::optional<script::Value> reportVariable(std::u16string_view name);
    std::optional<script::Value> systemVariable(std::u16string_view name) const;
    bool isReportVariableName(std::u16string_view name) const;
    [[noreturn]] void failIn(const ReportObject& object, const script::ScriptError& error) const;
    // A memo expression as the compiler sees it: aggregate calls stand for their totals.
    void checkExpressionOf(ReportObject& view, std::u16string_view expression);
    bool isDataFieldName(std::u16string_view name) const;
    // The script's aggregate calls: each is read when the script compiles and stands for its
    // total in the band whose event runs it.
    std::optional<std::u16string> readAggregateCall(std::u16string_view name,
                                                    std::span<const std::u16string> arguments,
                                                    const script::SourcePosition& at);
    script::Value scriptAggregateValue(std::size_t call) const;
    // Which object's event or expression runs now: its band (or page) is where totals are read.
    class RunningFor;

    void raise(std::u16string_view procedure, ReportObject& element) override;
    bool checkEof(std::u16string_view procedure, ReportObject& element) override;
    script::Value getValue(std::u16string_view procedure, ReportObject& element,
                           std::u16string_view field) override;
    // Calls an event handler; a failure outside its code (a missing handler) names the object.
    void callHandler(std::u16string_view procedure, ReportObject& object,
                     std::span<script::Value> args);

    class ReportBinding;
    ReportDocument& m_document;
    std::string m_reportFile;
    std::shared_ptr<script::BuiltinContext> m_context;
    std::unique_ptr<script::Script> m_script;
    std::map<const ReportObject*, script::ObjectRef> m_bindings;
    std::map<std::u16string, script::Value> m_variableOverrides;  // Report.Variables[...] = v
    PrintPosition m_position;
    int m_variableDepth = 0;
    std::unique_ptr<ReportDataSets> m_dataSets;
    const AggregateTotals* m_aggregates = nullptr;
    std::vector<AggregateCall> m_scriptAggregates;
    std::vector<script::SourcePosition> m_scriptAggregatePlaces;
    const ReportObject* m_runningFor = nullptr;
    std::unique_ptr<DataSet> m_noRows;
    std::shared_ptr<const script::RunLimit> m_runLimit;
    std::function<void(int pages)> m_progress;
    std::optional<script::Value> m_memoValue;  // `Value` while a highlight condition runs
};

// The program's services for built-ins when the host gives none: the system clock and
// ShowMessage on standard error.
std::shared_ptr<script::BuiltinContext> makeConsoleBuiltinContext();

}  // namespace tarn::engine
