// Built-in routines on whole variables. Inc and Dec step ordinals (integers and single
// characters) without overflow checks, as compiled Pascal does by default; SetLength gives the
// variable an array of its own, as Delphi makes a shared dynamic array unique.
#include "engine/builtins/VariableFunctions.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/value/ExceptionClasses.h"
#include "engine/value/ScriptError.h"
#include "engine/value/ScriptObject.h"

namespace tarn::script {
namespace {

// SetLength beyond this many elements is refused rather than exhausting memory.
constexpr std::int64_t kMaxLength = std::int64_t{1} << 24;  // 16 M elements

Value copiedDeep(const Value& value) {
    if (value.type() != ValueType::Array) {
        return value;
    }
    ValueArray items;
    items.reserve(value.items().size());
    for (const Value& item : value.items()) {
        items.push_back(copiedDeep(item));
    }
    return Value::array(std::move(items));
}

Value stepped(const Value& current, std::int64_t step) {
    if (current.isText() && current.text().size() == 1) {
        // A character steps through its code, wrapping within UTF-16 as Char does.
        const auto code = static_cast<std::uint16_t>(current.text()[0] + step);
        return Value(std::u16string(1, static_cast<char16_t>(code)));
    }
    const Value n = current.toNumber();
    switch (n.type()) {
        case ValueType::Int32: {
            const std::int64_t sum = std::int64_t{n.int32Unchecked()} + step;
            if (sum >= std::numeric_limits<std::int32_t>::min() &&
                sum <= std::numeric_limits<std::int32_t>::max()) {
                return Value(static_cast<std::int32_t>(sum));
            }
            return Value(sum);
        }
        case ValueType::Int64:
            return Value(static_cast<std::int64_t>(static_cast<std::uint64_t>(n.int64Unchecked()) +
                                                   static_cast<std::uint64_t>(step)));
        default:
            throw ScriptError("Ordinal type required");
    }
}

std::int64_t stepOf(std::span<Value> args) {
    return args.size() > 1 ? args[1].toInt64() : 1;
}

// The zero that new elements of an array start with: the zero of the kind already stored.
Value elementZero(const ValueArray& items) {
    if (items.empty()) {
        return Value();
    }
    switch (items.front().type()) {
        case ValueType::Boolean:
            return Value(false);
        case ValueType::Int32:
            return Value(0);
        case ValueType::Int64:
            return Value(std::int64_t{0});
        case ValueType::Double:
            return Value(0.0);
        case ValueType::DateTime:
            return Value::dateTime(0.0);
        case ValueType::Text:
            return Value(std::u16string());
        case ValueType::Object:
            return Value::null();
        default:
            return Value();
    }
}

}  // namespace

Value incFunction(BuiltinContext&, std::span<Value> args) {
    args[0] = stepped(args[0], stepOf(args));
    return Value();
}

Value decFunction(BuiltinContext&, std::span<Value> args) {
    const std::int64_t step = stepOf(args);
    args[0] = stepped(args[0], static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(step)));
    return Value();
}

Value setLengthFunction(BuiltinContext&, std::span<Value> args) {
    const std::int64_t length = args[1].toInt64();
    if (length < 0 || length > kMaxLength) {
        throw ScriptError(exception_class::kRangeError, "Range check error");
    }
    const auto size = static_cast<std::size_t>(length);
    Value& target = args[0];
    if (target.isText()) {
        std::u16string text = target.text();
        text.resize(size, u' ');
        target = Value(std::move(text));
        return Value();
    }
    ValueArray items;
    if (target.type() == ValueType::Array) {
        items = target.items();
    } else if (!target.isUnassigned() && !target.isNull()) {
        throw ScriptError("SetLength needs an array or a text");
    }
    const std::size_t kept = std::min(items.size(), size);
    if (args.size() > 2) {
        // A dynamic array of records (the third argument, added by the parser, is the record's
        // zero): each new element is a record of its own.
        items.resize(size);
        for (std::size_t i = kept; i < size; ++i) {
            items[i] = copiedDeep(args[2]);
        }
    } else {
        items.resize(size, elementZero(items));
    }
    target = Value::array(std::move(items));
    return Value();
}

Value freeAndNilFunction(BuiltinContext&, std::span<Value> args) {
    if (args[0].type() == ValueType::Object && args[0].object()) {
        args[0].object()->release();
    }
    args[0] = Value::null();
    return Value();
}

Value assignedFunction(BuiltinContext&, std::span<Value> args) {
    const Value& v = args[0];
    switch (v.type()) {
        case ValueType::Unassigned:
        case ValueType::Null:
            return Value(false);
        case ValueType::Array:
            return Value(!v.items().empty());  // an empty dynamic array is nil
        case ValueType::Object:
            return Value(v.object() != nullptr);
        default:
            throw ScriptError("Assigned needs an object reference or an array");
    }
}

Value highFunction(BuiltinContext&, std::span<Value> args) {
    const Value& v = args[0];
    if (v.type() == ValueType::Array) {
        return Value(static_cast<std::int32_t>(v.items().size()) - 1);
    }
    if (v.isText()) {
        return Value(static_cast<std::int32_t>(v.text().size()));  // texts count from 1
    }
    if (v.isUnassigned() || v.isNull()) {
        return Value(-1);  // an array never given a length
    }
    throw ScriptError("High needs an array or a text");
}

Value lowFunction(BuiltinContext&, std::span<Value> args) {
    const Value& v = args[0];
    if (v.isText()) {
        return Value(1);
    }
    if (v.type() == ValueType::Array || v.isUnassigned() || v.isNull()) {
        return Value(0);
    }
    throw ScriptError("Low needs an array or a text");
}

}  // namespace tarn::script
