// One run of a report's script.
#include "engine/report/ReportScriptSession.h"

#include <iostream>
#include <random>

#include "engine/builtins/Builtins.h"
#include "engine/data/TableDataSet.h"
#include "engine/report/AggregateCalls.h"
#include "engine/report/AggregateTotals.h"
#include "engine/report/BandTree.h"
#include "engine/report/DisplayFormat.h"
#include "engine/report/MemoHighlight.h"
#include "engine/report/MemoText.h"
#include "engine/report/ReportObjectBinding.h"
#include "engine/value/DateTimeValue.h"
#include "platform/AsciiText.h"
#include "platform/TextCodec.h"

namespace tarn::engine {

using script::sameName;
using script::ScriptError;
using script::Value;

namespace {

using platform::trimmed;

// Report variables may name each other; a cycle ends here instead of overflowing the stack.
constexpr int kMaxVariableDepth = 32;

// The context used when the setup brings none. Time comes from the system clock, messages go to
// standard error as UTF-8 lines, and each context has its own 64-bit Mersenne Twister seeded once
// from std::random_device, so random values differ from run to run.
class ConsoleContext final : public script::BuiltinContext {
public:
    const platform::Clock& clock() const override { return platform::systemClock(); }
    void showMessage(std::u16string_view text) override {
        std::cerr << platform::utf16ToUtf8(text) << '\n';
    }
    std::mt19937_64& random() override { return m_random; }

private:
    std::mt19937_64 m_random{std::random_device{}()};
};

script::ScriptLanguage languageOf(const std::u16string& name, const std::string& file) {
    if (sameName(name, u"C++Script")) {
        return script::ScriptLanguage::CppScript;
    }
    if (sameName(name, u"PascalScript")) {
        return script::ScriptLanguage::PascalScript;
    }
    throw ScriptError("unsupported script language " + platform::utf16ToUtf8(name), {file, 1, 1});
}

// The band whose totals a call in the object's event reads: the band of a band or view, the page
// for the page and the views on it outside bands; null for anything else (the report, a data
// set).
const ReportObject* totalScopeOf(const ReportObject* object) {
    // Climbs the parent chain for at most 64 levels. A band answers through BandTree::scopeBandOf
    // and a report page answers with itself. A view keeps climbing, so a memo directly on a page
    // gets the page. Any other object, or a chain deeper than 64, gives null.
    for (int depth = 0; object && depth < 64; ++depth, object = object->parent()) {
        if (object->kind() == ObjectKind::Band) {
            return BandTree::scopeBandOf(*object);
        }
        if (object->kind() == ObjectKind::ReportPage) {
            return object;
        }
        if (!object->isView()) {
            return nullptr;
        }
    }
    return nullptr;
}

}  // namespace

// Records, while it lives, which object's code is running, and puts back the object that was
// running before. Nested work, such as an event that evaluates an expression, therefore restores
// the outer object, and scriptAggregateValue always reads the innermost one.
class ReportScriptSession::RunningFor {
public:
    RunningFor(ReportScriptSession& session, const ReportObject& object)
        : m_session(session), m_before(session.m_runningFor) {
        session.m_runningFor = &object;
    }
    ~RunningFor() { m_session.m_runningFor = m_before; }
    // Not copyable, so the earlier object is put back exactly once.
    RunningFor(const RunningFor&) = delete;
    RunningFor& operator=(const RunningFor&) = delete;

private:
    ReportScriptSession& m_session;
    const ReportObject* m_before;
};

// Each call makes a new context with its own random generator.
std::shared_ptr<script::BuiltinContext> makeConsoleBuiltinContext() {
    return std::make_shared<ConsoleContext>();
}

// `Report` in scripts: FindObject and Variables[...].
class ReportScriptSession::ReportBinding : public script::ScriptObject {
public:
    // Holds the session by reference; the constructor registers it as the script's global
    // `Report`.
    explicit ReportBinding(ReportScriptSession& session) : m_session(session) {}
    std::u16string_view className() const override { return u"TfrxReport"; }
    // FindObject is the only method; every other name falls to ScriptObject.
    bool hasMethod(std::u16string_view name) const override {
        return sameName(name, u"FindObject");
    }
    Value callMethod(std::u16string_view name, std::span<Value> args) override {
        // Other names, and FindObject with anything but one argument, keep the base class's
        // behaviour.
        if (!sameName(name, u"FindObject") || args.size() != 1) {
            return ScriptObject::callMethod(name, args);
        }
        auto* found = m_session.m_document.findObject(args[0].toText());
        // Found objects go through bindingOf, so repeated lookups of one object return the same
        // binding; an unknown name gives null.
        return found ? Value(m_session.bindingOf(found)) : Value::null();
    }
    Value getIndexed(std::u16string_view name, std::span<const Value> index) override {
        if (!sameName(name, u"Variables") || index.size() != 1) {
            return ScriptObject::getIndexed(name, index);
        }
        // Reads go through reportVariable, the same lookup that expressions use; a name it does
        // not know reads as null.
        auto value = m_session.reportVariable(index[0].toText());
        return value ? *value : Value::null();
    }
    void setIndexed(std::u16string_view name, std::span<const Value> index,
                    const Value& value) override {
        if (!sameName(name, u"Variables") || index.size() != 1) {
            ScriptObject::setIndexed(name, index, value);
            return;
        }
        // The override is stored under the index's text. reportVariable consults overrides after
        // system variables, totals and data fields but before the document's variables, so an
        // override hides a document variable of the same name but never Page or a data field.
        m_session.m_variableOverrides[index[0].toText()] = value;
    }

private:
    ReportScriptSession& m_session;
};

ReportScriptSession::ReportScriptSession(ReportDocument& document, const ScriptSetup& setup)
    : m_document(document),
      m_reportFile(platform::utf16ToUtf8(setup.reportFile.u16string())),
      m_context(setup.context ? setup.context : makeConsoleBuiltinContext()),
      m_script(std::make_unique<script::Script>()) {
    // The language must be set before the source; languageOf throws for any language other than
    // the two it knows.
    m_script->setLanguage(languageOf(document.scriptLanguage(), m_reportFile));
    m_script->setSource(document.scriptText(), setup.reportFile);
    for (const auto& f : setup.functions) {
        m_script->addFunction(f.declaration, f.category, f.description);
    }
    // When the setup brings no callback, user function calls are answered with empty text whatever
    // their arguments.
    m_script->setUserFunctionCallback(
        setup.callback ? setup.callback
                       : [](std::u16string_view, std::span<const Value>) { return Value(u""); });
    m_script->setBuiltinContext(m_context);
    m_script->setRunLimit(setup.runLimit);
    // The limit is also kept here because checkStop reads it between layout steps.
    m_runLimit = setup.runLimit;
    m_progress = setup.progress;
    m_script->addGlobalObject(u"Report", std::make_shared<ReportBinding>(*this));
    // Each named object becomes a script global unless it is of kind Other; objects under a data
    // page (the data sets) count even then. They are bound through bindingOf, so script globals
    // and FindObject share one binding per object.
    document.root().forEach([this](ReportObject& object) {
        auto name = object.name();
        const bool dataSet = object.parent() && object.parent()->kind() == ObjectKind::DataPage;
        if (!name.empty() && (object.kind() != ObjectKind::Other || dataSet)) {
            m_script->addGlobalObject(name, bindingOf(&object));
        }
    });
    m_script->setReportVariableResolver(
        [this](std::u16string_view name) { return reportVariable(name); });
    // While compiling, each call the script reads is offered to readAggregateCall. A returned name
    // is one that AggregateTotals::scriptCallOf later maps back to the call's index in
    // reportVariable.
    m_script->setCallReader([this](std::u16string_view name,
                                   std::span<const std::u16string> arguments,
                                   const script::SourcePosition& at) {
        return readAggregateCall(name, arguments, at);
    });
    m_dataSets = std::make_unique<ReportDataSets>(document, setup.dataSetKinds, *this);
}

ReportScriptSession::~ReportScriptSession() = default;

void ReportScriptSession::compile() {
    // The recorded calls are indexed from zero for each compile; without clearing, a second
    // compile would append new entries and their indexes would not start again from zero.
    m_scriptAggregates.clear();
    m_scriptAggregatePlaces.clear();
    m_script->compile();
}

// Non-aggregate calls give nullopt. A call that names a band needs a MasterData or DetailData band
// of that name. If the band is not one, Min and Max are read as the two-argument built-ins, and
// the other functions throw at the call's source position. Otherwise the call is recorded: after
// two recorded calls, the third gets index 2.
std::optional<std::u16string> ReportScriptSession::readAggregateCall(
    std::u16string_view name, std::span<const std::u16string> arguments,
    const script::SourcePosition& at) {
    auto call = aggregateCallOf(name, arguments);
    if (!call) {
        return std::nullopt;
    }
    if (!call->bandName.empty()) {
        const auto* band = m_document.findObject(call->bandName);
        if (!band || (band->bandKind() != BandKind::MasterData &&
                      band->bandKind() != BandKind::DetailData)) {
            if (call->function == AggregateFunction::Min ||
                call->function == AggregateFunction::Max) {
                return std::nullopt;  // the built-in Min(A, B) or Max(A, B)
            }
            throw ScriptError(aggregateName(call->function) + " names " +
                                  platform::utf16ToUtf8(call->bandName) +
                                  ", which is not a data band",
                              at);
        }
    }
    m_scriptAggregates.push_back(std::move(*call));
    m_scriptAggregatePlaces.push_back(at);
    return AggregateTotals::scriptStandIn(m_scriptAggregates.size() - 1);
}

Value ReportScriptSession::scriptAggregateValue(std::size_t call) const {
    const auto name = aggregateName(m_scriptAggregates[call].function);
    const auto& at = m_scriptAggregatePlaces[call];
    // The scope comes from the object whose code is running. With no object running, an object
    // outside pages and bands, or no totals attached, the call fails at its own source position.
    const auto* scope = totalScopeOf(m_runningFor);
    if (!scope || !m_aggregates) {
        throw ScriptError(name +
                              " has no band to total in: it is called outside the events of "
                              "the report's bands and pages",
                          at);
    }
    auto value = m_aggregates->scriptValueOf(call, *scope);
    if (!value) {
        throw ScriptError(name + " names no data band, and the page has none", at);
    }
    return *value;
}

void ReportScriptSession::checkMemoExpressions() {
    // Compiling first resets the recorded aggregate calls and gives checkExpression a compiled
    // script. The first failing memo expression or highlight condition throws through failIn with
    // the memo's name.
    compile();
    forEachMemoExpression(m_document.root(),
                          [this](ReportObject& memo, std::u16string_view expression) {
                              checkExpressionOf(memo, expression);
                          });
    forEachHighlightCondition(m_document.root(),
                              [this](ReportObject& memo, std::u16string_view condition) {
                                  checkExpressionOf(memo, condition);
                              });
}

void ReportScriptSession::checkExpressionOf(ReportObject& view, std::u16string_view expression) {
    // System and report variables and data fields are read, not compiled, when the report is
    // prepared.
    auto bare = trimmed(expression);
    // A bare variable or data field is checked no further.
    if (isReportVariableName(bare) || isDataFieldName(bare)) {
        return;
    }
    std::vector<std::u16string> arguments;
    // Each aggregate call is checked as the number 0, so "Total + Sum(Amount)" is checked as
    // "Total + 0"; each call's argument is then checked on its own below, unless it is blank or a
    // bare variable or data field.
    auto rewritten = replaceAggregateCalls(expression, [&](const AggregateCall& call) {
        arguments.push_back(call.expression);
        return std::u16string(u"0");
    });
    try {
        m_script->checkExpression(rewritten);
        for (const auto& argument : arguments) {
            auto bareArgument = trimmed(argument);
            if (!bareArgument.empty() && !isReportVariableName(bareArgument) &&
                !isDataFieldName(bareArgument)) {
                m_script->checkExpression(argument);
            }
        }
    } catch (const ScriptError& e) {
        failIn(view, e);
    }
}

// A field reference counts only when the data sets know its data set.
bool ReportScriptSession::isDataFieldName(std::u16string_view name) const {
    auto reference = parseDataFieldReference(name);
    return reference && m_dataSets->elementOf(reference->dataSet);
}

bool ReportScriptSession::isReportVariableName(std::u16string_view name) const {
    // Names kept by the engine: they are accepted here before the document's own variables are
    // searched.
    static constexpr std::u16string_view kSystemNames[] = {
        u"Date", u"Time", u"Page", u"Page#", u"Line", u"Line#", u"TotalPages", u"TotalPages#"};
    for (std::u16string_view system : kSystemNames) {
        if (sameName(name, system)) {
            return true;
        }
    }
    for (const auto& variable : m_document.variables()) {
        if (sameName(variable.name, name)) {
            return true;
        }
    }
    return false;
}

void ReportScriptSession::run() {
    m_script->run();
}

std::optional<Value> ReportScriptSession::variable(std::u16string_view name) const {
    return m_script->variable(name);
}

script::ObjectRef ReportScriptSession::bindingOf(ReportObject* object) {
    // One binding per object, made on first request and cached for the session, so scripts compare
    // the same binding each time.
    auto& binding = m_bindings[object];
    if (!binding) {
        binding = std::make_shared<ReportObjectBinding>(*object);
    }
    return binding;
}

std::optional<Value> ReportScriptSession::systemVariable(std::u16string_view name) const {
    // Page and Page#, and likewise Line and Line#, give the same value, taken from the current
    // print position as a 32-bit integer.
    if (sameName(name, u"Page") || sameName(name, u"Page#")) {
        return Value(static_cast<std::int32_t>(m_position.page));
    }
    if (sameName(name, u"Line") || sameName(name, u"Line#")) {
        return Value(static_cast<std::int32_t>(m_position.line));
    }
    // The clock is read on every call, so Date and Time follow the context's clock rather than a
    // fixed start time.
    if (sameName(name, u"Date") || sameName(name, u"Time")) {
        auto now = script::encodeDateTime(m_context->clock().now());
        return Value::dateTime(sameName(name, u"Date") ? script::dateOnly(now)
                                                       : script::timeOnly(now));
    }
    // Every other name, TotalPages among them, gets no value here.
    return std::nullopt;
}

// Lookup order: Value while a highlight condition runs, system variables, attached totals,
// recorded script aggregate calls (index checked against the list), data fields, overrides, then
// the document's variables. The first that answers wins; nullopt means no match.
std::optional<Value> ReportScriptSession::reportVariable(std::u16string_view name) {
    if (m_memoValue && sameName(name, u"Value")) {
        return m_memoValue;
    }
    if (auto system = systemVariable(name)) {
        return system;
    }
    if (m_aggregates) {
        if (auto total = m_aggregates->valueOf(name)) {
            return total;
        }
    }
    if (auto call = AggregateTotals::scriptCallOf(name);
        call && *call < m_scriptAggregates.size()) {
        return scriptAggregateValue(*call);
    }
    if (auto reference = parseDataFieldReference(name);
        reference && m_dataSets->elementOf(reference->dataSet)) {
        try {
            return m_dataSets->field(*reference);
        } catch (const std::runtime_error& e) {
            throw ScriptError(e.what());
        }
    }
    for (const auto& [key, value] : m_variableOverrides) {
        if (sameName(key, name)) {
            return value;
        }
    }
    for (const auto& variable : m_document.variables()) {
        if (!sameName(variable.name, name)) {
            continue;
        }
        // A variable with a blank expression reads as empty text and is never evaluated.
        if (trimmed(variable.expression).empty()) {
            return Value(u"");
        }
        // Variables that name each other nest evaluations: with A = B and B = A, each step raises
        // the depth, and the 33rd nested evaluation throws instead of overflowing the stack.
        if (m_variableDepth >= kMaxVariableDepth) {
            throw ScriptError("report variable " + platform::utf16ToUtf8(name) +
                              " refers to itself");
        }
        ++m_variableDepth;
        // Lowers the depth again even when evaluate throws, so one failure does not leave the
        // count high for later lookups.
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{m_variableDepth};
        return m_script->evaluate(variable.expression);
    }
    return std::nullopt;
}

void ReportScriptSession::failIn(const ReportObject& object, const ScriptError& error) const {
    // Prefixes the object's name, or its class name when it has none. The position uses the
    // object's source line, with column 1 only when that line is known. It always throws.
    auto name = object.name().empty() ? object.className() : object.name();
    std::string message = platform::utf16ToUtf8(name) + ": " + error.what();
    script::SourcePosition at{m_reportFile, object.sourceLine(), object.sourceLine() ? 1 : 0};
    // A stopped run stays one for the host, which tells it from a fault of the report.
    if (dynamic_cast<const script::RunStoppedError*>(&error) != nullptr) {
        throw script::RunStoppedError(message, std::move(at));
    }
    throw ScriptError(message, std::move(at));
}

std::u16string ReportScriptSession::expressionText(std::u16string_view expression,
                                                   ReportObject& view) {
    return expressionShown(expression, view).first;
}

std::u16string ReportScriptSession::formatValue(const Value& value, ReportObject& view) {
    return displayText(value, view, *m_context);
}

std::pair<std::u16string, ShownValue> ReportScriptSession::expressionShown(
    std::u16string_view expression, ReportObject& view) {
    RunningFor running(*this, view);
    try {
        auto bare = trimmed(expression);
        // A report variable may stand alone in brackets without its angle brackets.
        auto value = reportVariable(bare);
        if (!value || bare.empty()) {
            value = m_script->evaluate(expression);
        }
        ShownValue shown;
        // All three number types are shown as doubles and date-times as date-times; any other
        // value leaves `shown` as default-constructed.
        switch (value->type()) {
            case script::ValueType::Int32:
            case script::ValueType::Int64:
            case script::ValueType::Double:
                shown = {ShownKind::Number, value->toDouble()};
                break;
            case script::ValueType::DateTime:
                shown = {ShownKind::DateTime, value->toDateTime()};
                break;
            default:
                break;
        }
        return {displayText(*value, view, *m_context), shown};
    } catch (const ScriptError& e) {
        // failIn always throws, so nothing needs returning after the catch.
        failIn(view, e);
    }
}

Value ReportScriptSession::evaluate(std::u16string_view expression, ReportObject& object) {
    RunningFor running(*this, object);
    try {
        auto bare = trimmed(expression);
        // Unlike expressionShown, a blank expression skips the variable lookup and goes straight
        // to the script.
        auto value = bare.empty() ? std::nullopt : reportVariable(bare);
        return value ? *value : m_script->evaluate(expression);
    } catch (const ScriptError& e) {
        failIn(object, e);
    }
}

Value ReportScriptSession::evaluateCondition(std::u16string_view condition, ReportObject& memo,
                                             const Value& memoValue) {
    // Lets a condition such as "Value > 100" read the memo's value. Leave clears it even when
    // evaluation throws, so Value is unknown to every later expression.
    m_memoValue = memoValue;
    struct Leave {
        std::optional<Value>& value;
        ~Leave() { value.reset(); }
    } leave{m_memoValue};
    return evaluate(condition, memo);
}

DataSet& ReportScriptSession::openDataSet(std::u16string_view name, ReportObject& band) {
    // Names the data sets do not know get a new empty set with no columns; each such call replaces
    // the set held before.
    if (!m_dataSets->elementOf(name)) {
        // A set the program that made the file supplied (a database table): no rows here, and
        // `check` says so.
        m_noRows = std::make_unique<TableDataSet>(std::vector<std::u16string>{});
        return *m_noRows;
    }
    try {
        return m_dataSets->open(name);
    } catch (const ScriptError&) {
        // A ScriptError already names its handler's line, so it passes through unchanged; other
        // runtime errors are placed at the band.
        throw;  // an event handler of the set failed and named its line
    } catch (const std::runtime_error& e) {
        failIn(band, ScriptError(e.what()));
    }
}

void ReportScriptSession::checkStop() {
    // Without a run limit from the setup, checkStop never stops the run.
    if (m_runLimit) {
        if (auto reason = m_runLimit->stopReason()) {
            // The message names the page being laid out; the position carries no line.
            throw script::RunStoppedError(
                *reason + " while laying out page " + std::to_string(m_position.page),
                {m_reportFile, 0, 0});
        }
    }
}

void ReportScriptSession::showDataSet(std::u16string_view name, DataSet& rows) {
    m_dataSets->show(name, rows);
}

void ReportScriptSession::raise(std::u16string_view procedure, ReportObject& element) {
    raiseEvent(procedure, element);
}

bool ReportScriptSession::checkEof(std::u16string_view procedure, ReportObject& element) {
    // The handler gets the sender and a flag starting false that it may set; the flag's value
    // after the call is the result.
    Value args[] = {Value(bindingOf(&element)), Value(false)};
    callHandler(procedure, element, args);
    return args[1].toBoolean();
}

Value ReportScriptSession::getValue(std::u16string_view procedure, ReportObject& element,
                                    std::u16string_view field) {
    // The handler gets the field name and an unassigned slot; whatever it leaves in the slot is
    // returned.
    Value args[] = {Value(std::u16string(field)), Value()};
    callHandler(procedure, element, args);
    return args[1];
}

void ReportScriptSession::raiseEvent(std::u16string_view procedure, ReportObject& object) {
    Value sender(bindingOf(&object));
    callHandler(procedure, object, std::span<Value>(&sender, 1));
}

void ReportScriptSession::callHandler(std::u16string_view procedure, ReportObject& object,
                                      std::span<Value> args) {
    // While the handler runs, totals read by its script are scoped to this object.
    RunningFor running(*this, object);
    try {
        // A missing handler is reported at the object that names it, through failIn.
        if (!m_script->hasProcedure(procedure)) {
            throw ScriptError("the event handler " + platform::utf16ToUtf8(procedure) +
                              " is not in the script");
        }
        m_script->callProcedureWithVarArgs(procedure, args);
    } catch (const ScriptError& e) {
        // Errors without a position are placed at the object instead.
        if (e.hasPosition()) {
            throw;  // a failure inside the handler already names its script line
        }
        failIn(object, e);
    }
}

}  // namespace tarn::engine
