// The script variant: storage of texts, objects and arrays, and every conversion rule.
#include "engine/value/Value.h"

#include <cmath>
#include <limits>

#include "engine/value/DateTimeValue.h"
#include "engine/value/ExceptionClasses.h"
#include "engine/value/NumberText.h"
#include "engine/value/ScriptError.h"
#include "engine/value/ScriptObject.h"

namespace tarn::script {

// Each block starts with a count of 1 for the value that creates it. Heap has no virtual
// destructor, so destroyHeap must cast back to the kind named by the value's type before deleting.
struct Value::TextHeap : Value::Heap {
    std::u16string text;
};
struct Value::ObjectHeap : Value::Heap {
    ObjectRef object;
};
struct Value::ArrayHeap : Value::Heap {
    ValueArray items;
};

namespace {

// This helper and the next report the type the caller started from and carry an exception class,
// so a script's `except on` can tell a failed cast such as "Could not convert variant of type
// (String) into type (Double)" from an overflow.
[[noreturn]] void conversionError(ValueType from, const char* to) {
    throw ScriptError(exception_class::kVariantTypeCast,
                      std::string("Could not convert variant of type (") + Value::typeName(from) +
                          ") into type (" + to + ")");
}

[[noreturn]] void overflowError(ValueType from, const char* to) {
    throw ScriptError(exception_class::kIntOverflow,
                      std::string("Overflow while converting variant of type (") +
                          Value::typeName(from) + ") into type (" + to + ")");
}

// A double rounded half to even into the range of T; nullopt when it does not fit.
template <typename T>
std::optional<T> roundedInto(double value) {
    const double rounded = roundHalfEven(value);
    // The upper limit 2^(bits-1) is exact as a double; the lower limit is its negative.
    constexpr double kLimit = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    // For int32, kLimit is 2147483648.0: 2147483647.4 rounds to 2147483647 and fits, while
    // 2147483647.6 rounds to 2147483648 and is refused. NaN fails both comparisons and infinities
    // lie outside, so neither reaches the cast.
    if (!(rounded >= -kLimit && rounded < kLimit)) {
        return std::nullopt;
    }
    return static_cast<T>(rounded);
}

}  // namespace

// The new block's count of 1 belongs to this value; copies add to it, and drop() frees the block
// when the last holder lets go.
Value::Value(std::u16string text) : m_type(ValueType::Text) {
    auto* heap = new TextHeap;  // owned by the reference count from here on
    heap->text = std::move(text);
    m_payload.heap = heap;
}

Value::Value(std::u16string_view text) : Value(std::u16string(text)) {}

Value::Value(const char16_t* text) : Value(std::u16string(text)) {}

Value::Value(ObjectRef object) : m_type(ValueType::Object) {
    auto* heap = new ObjectHeap;
    heap->object = std::move(object);
    m_payload.heap = heap;
}

// The items are moved into the block, and copies of the returned value share it, so writes through
// items() show in every copy.
Value Value::array(ValueArray items) {
    Value v;
    auto* heap = new ArrayHeap;
    heap->items = std::move(items);
    v.m_payload.heap = heap;
    v.m_type = ValueType::Array;
    return v;
}

// Every element is a copy of one zero value. For a Text element type they all share one empty
// block, which appendText copies before changing because its count is above 1.
Value Value::arrayOf(std::size_t length, DeclaredType elementType) {
    return array(ValueArray(length, zeroOf(elementType)));
}

void Value::destroyHeap(ValueType type, Heap* heap) noexcept {
    switch (type) {
        case ValueType::Text:
            delete static_cast<TextHeap*>(heap);
            break;
        case ValueType::Object:
            delete static_cast<ObjectHeap*>(heap);
            break;
        case ValueType::Array:
            delete static_cast<ArrayHeap*>(heap);
            break;
        default:
            break;
    }
}

// The host's variant wording ("Empty" for unassigned, "Date", "String") is used inside conversion
// messages; the final return covers a byte outside the enum.
const char* Value::typeName(ValueType type) noexcept {
    switch (type) {
        case ValueType::Unassigned:
            return "Empty";
        case ValueType::Null:
            return "Null";
        case ValueType::Boolean:
            return "Boolean";
        case ValueType::Int32:
            return "Integer";
        case ValueType::Int64:
            return "Int64";
        case ValueType::Double:
            return "Double";
        case ValueType::Text:
            return "String";
        case ValueType::DateTime:
            return "Date";
        case ValueType::Object:
            return "Object";
        case ValueType::Array:
            return "Array";
    }
    return "Unknown";
}

// On a type mismatch these checked accessors raise the same cast error as a failed conversion
// instead of reading the wrong union member.
const std::u16string& Value::text() const {
    if (m_type != ValueType::Text) {
        conversionError(m_type, "String");
    }
    return static_cast<const TextHeap*>(m_payload.heap)->text;
}

const ObjectRef& Value::object() const {
    if (m_type != ValueType::Object) {
        conversionError(m_type, "Object");
    }
    return static_cast<const ObjectHeap*>(m_payload.heap)->object;
}

ValueArray& Value::items() const {
    if (m_type != ValueType::Array) {
        conversionError(m_type, "Array");
    }
    return static_cast<ArrayHeap*>(m_payload.heap)->items;
}

// ---- Conversions: the one place that decides them ----

Value Value::toNumber() const {
    switch (m_type) {
        case ValueType::Unassigned:
        case ValueType::Null:
            return Value(0);
        case ValueType::Boolean:
            return Value(m_payload.boolean ? -1 : 0);  // the original's True is -1
        case ValueType::Int32:
        case ValueType::Int64:
        case ValueType::Double:
        case ValueType::DateTime:
            return *this;
        // Tries the narrowest form first: "42" becomes Int32, an integer too wide for Int32 goes
        // to the wider integer parse, and float text such as "2.5" becomes Double. Anything else
        // is a cast error.
        case ValueType::Text: {
            const std::u16string& t = text();
            if (const auto small = parseInt32Text(t, true)) {
                return Value(*small);
            }
            if (const auto large = parseIntegerText(t, true)) {
                return Value(*large);
            }
            if (const auto real = parseFloatText(t)) {
                return Value(*real);
            }
            conversionError(m_type, "Double");
        }
        default:
            conversionError(m_type, "Double");
    }
}

bool Value::toBoolean() const {
    switch (m_type) {
        case ValueType::Unassigned:
        case ValueType::Null:
            return false;
        case ValueType::Boolean:
            return m_payload.boolean;
        case ValueType::Int32:
            return m_payload.int32 != 0;
        case ValueType::Int64:
            return m_payload.int64 != 0;
        case ValueType::Double:
        case ValueType::DateTime:
            return m_payload.real != 0;
        // True and False match in any letter case. Otherwise text that parses as a float is true
        // when nonzero, so "0.0" is false and "2" is true.
        case ValueType::Text: {
            const std::u16string& t = text();
            if (sameName(t, u"True")) {
                return true;
            }
            if (sameName(t, u"False")) {
                return false;
            }
            if (const auto real = parseFloatText(t)) {
                return *real != 0;
            }
            conversionError(m_type, "Boolean");
        }
        default:
            conversionError(m_type, "Boolean");
    }
}

std::int32_t Value::toInt32() const {
    if (m_type == ValueType::Int32) {
        return m_payload.int32;
    }
    // Objects and arrays are refused here so the message names Integer; toNumber would name
    // Double.
    if (m_type == ValueType::Object || m_type == ValueType::Array) {
        conversionError(m_type, "Integer");
    }
    const Value number = toNumber();
    switch (number.m_type) {
        case ValueType::Int32:
            return number.m_payload.int32;
        // An Int64 outside the int32 range, such as 3000000000, raises an overflow error, not a
        // cast error.
        case ValueType::Int64: {
            const std::int64_t v = number.m_payload.int64;
            if (v < std::numeric_limits<std::int32_t>::min() ||
                v > std::numeric_limits<std::int32_t>::max()) {
                overflowError(m_type, "Integer");
            }
            return static_cast<std::int32_t>(v);
        }
        default:
            // Double and DateTime results are rounded half to even, so 2.5 gives 2 and 3.5 gives
            // 4; a value outside the range is an overflow.
            if (const auto v = roundedInto<std::int32_t>(number.m_payload.real)) {
                return *v;
            }
            overflowError(m_type, "Integer");
    }
}

std::int64_t Value::toInt64() const {
    if (m_type == ValueType::Int64) {
        return m_payload.int64;
    }
    if (m_type == ValueType::Object || m_type == ValueType::Array) {
        conversionError(m_type, "Int64");
    }
    const Value number = toNumber();
    switch (number.m_type) {
        case ValueType::Int32:
            return number.m_payload.int32;
        case ValueType::Int64:
            return number.m_payload.int64;
        default:
            if (const auto v = roundedInto<std::int64_t>(number.m_payload.real)) {
                return *v;
            }
            overflowError(m_type, "Int64");
    }
}

double Value::toDouble() const {
    switch (m_type) {
        case ValueType::Double:
        case ValueType::DateTime:
            return m_payload.real;
        case ValueType::Int32:
            return m_payload.int32;
        case ValueType::Object:
        case ValueType::Array:
            conversionError(m_type, "Double");
        // Everything else goes through toNumber, so unassigned and null give 0.0, True gives -1.0
        // and numeric text gives its value. An Int64 beyond 2^53 can lose low digits in the cast
        // to double.
        default: {
            const Value number = toNumber();
            if (number.m_type == ValueType::Int32) {
                return number.m_payload.int32;
            }
            if (number.m_type == ValueType::Int64) {
                return static_cast<double>(number.m_payload.int64);
            }
            return number.m_payload.real;
        }
    }
}

double Value::toDateTime() const {
    if (m_type == ValueType::Text) {
        // Text reads as a date first, then as a number of days.
        if (const auto value = parseDateTimeText(text())) {
            return *value;
        }
        if (const auto real = parseFloatText(text())) {
            return *real;
        }
        conversionError(m_type, "Date");
    }
    if (m_type == ValueType::Object || m_type == ValueType::Array) {
        conversionError(m_type, "Date");
    }
    return toDouble();
}

// Unassigned and null become empty text rather than an error, so appendText on an unset variable
// starts from empty text.
std::u16string Value::toText() const {
    switch (m_type) {
        case ValueType::Unassigned:
        case ValueType::Null:
            return {};
        case ValueType::Boolean:
            return m_payload.boolean ? u"True" : u"False";
        case ValueType::Int32:
            return asciiToText(std::to_string(m_payload.int32));
        case ValueType::Int64:
            return asciiToText(std::to_string(m_payload.int64));
        case ValueType::Double:
            return formatFloatGeneral(m_payload.real);
        case ValueType::DateTime:
            return platform::formatDateTime(decodeDateTime(m_payload.real));
        case ValueType::Text:
            return text();
        default:
            conversionError(m_type, "String");
    }
}

// An empty reference stands for nil: unassigned and null give it, and any other type except Object
// is a cast error.
ObjectRef Value::toObject() const {
    switch (m_type) {
        case ValueType::Unassigned:
        case ValueType::Null:
            return {};
        case ValueType::Object:
            return object();
        default:
            conversionError(m_type, "Object");
    }
}

// A value already of the declared type is returned as is and shares its block; anything else goes
// through the matching to-conversion and can raise its errors.
Value Value::convertedTo(DeclaredType type) const {
    switch (type) {
        case DeclaredType::Variant:
            return *this;
        case DeclaredType::Integer:
            return m_type == ValueType::Int32 ? *this : Value(toInt32());
        case DeclaredType::Int64:
            return m_type == ValueType::Int64 ? *this : Value(toInt64());
        case DeclaredType::Double:
            return m_type == ValueType::Double ? *this : Value(toDouble());
        case DeclaredType::Text:
            return m_type == ValueType::Text ? *this : Value(toText());
        case DeclaredType::Boolean:
            return m_type == ValueType::Boolean ? *this : Value(toBoolean());
        case DeclaredType::DateTime:
            // dateTime() keeps the DateTime tag; Value(double) would store the days as a plain
            // Double.
            return m_type == ValueType::DateTime ? *this : dateTime(toDateTime());
        case DeclaredType::Object:
            return m_type == ValueType::Object ? *this : Value(toObject());
    }
    return *this;
}

// The Object zero is an Object holding an empty reference, not Null, and the DateTime zero is day
// 0, 1899-12-30.
Value Value::zeroOf(DeclaredType type) {
    switch (type) {
        case DeclaredType::Variant:
            return Value();
        case DeclaredType::Integer:
            return Value(0);
        case DeclaredType::Int64:
            return Value(std::int64_t{0});
        case DeclaredType::Double:
            return Value(0.0);
        case DeclaredType::Text:
            return Value(std::u16string());
        case DeclaredType::Boolean:
            return Value(false);
        case DeclaredType::DateTime:
            return dateTime(0.0);
        case DeclaredType::Object:
            return Value(ObjectRef());
    }
    return Value();
}

// Changing the text in place is allowed only while no other value shares the block, which a count
// of 1 shows. The acquire load pairs with the releasing decrement in other holders' drop().
void Value::appendText(std::u16string_view more) {
    if (m_type == ValueType::Text &&
        m_payload.heap->references.load(std::memory_order_acquire) == 1) {
        static_cast<TextHeap*>(m_payload.heap)->text.append(more);
        return;
    }
    // Otherwise a new text is built, so a shared block stays untouched for its other holders. A
    // number or unassigned value is turned into text first, so the Int32 5 appended with "x" gives
    // "5x".
    std::u16string joined = toText();
    joined.append(more);
    *this = Value(std::move(joined));
}

}  // namespace tarn::script
