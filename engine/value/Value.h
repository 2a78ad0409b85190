// The script variant: every value a script holds, and the one place that decides conversions.
#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::script {

enum class ValueType : std::uint8_t {
    Unassigned,  // never assigned; converts to 0, "" and false
    Null,
    Boolean,
    Int32,
    Int64,
    Double,
    Text,      // UTF-16
    DateTime,  // days since 1899-12-30, time as the fraction
    Object,    // reference to a ScriptObject
    Array,     // shared, 0-based vector of values
};

// The declared type of a typed variable, parameter or function result.
enum class DeclaredType : std::uint8_t {
    Variant,  // takes any value unchanged
    Integer,  // int32 (int, Integer, Word, Byte, Cardinal...)
    Int64,    // long, Int64
    Double,   // double, float, Extended, Real, Currency
    Text,     // string, char, String
    Boolean,
    DateTime,  // TDateTime, TDate, TTime
    Object,    // class names
};

class ScriptObject;
class Value;
using ObjectRef = std::shared_ptr<ScriptObject>;
using ValueArray = std::vector<Value>;

class Value {
public:
    Value() noexcept;  // unassigned
    static Value null() noexcept;
    Value(bool v) noexcept;
    Value(std::int32_t v) noexcept;
    Value(std::int64_t v) noexcept;
    Value(double v) noexcept;
    Value(std::u16string text);
    Value(std::u16string_view text);
    Value(const char16_t* text);
    Value(ObjectRef object);
    static Value dateTime(double days) noexcept;
    static Value array(ValueArray items);
    // An array of the given length filled with the zero of the element type.
    static Value arrayOf(std::size_t length, DeclaredType elementType);

    Value(const Value&) noexcept;
    Value(Value&&) noexcept;
    Value& operator=(const Value&) noexcept;
    Value& operator=(Value&&) noexcept;
    ~Value();

    ValueType type() const noexcept;
    bool isUnassigned() const noexcept;
    bool isNull() const noexcept;
    bool isText() const noexcept;
    bool isNumber() const noexcept;  // Int32, Int64, Double or DateTime

    // Exact access without conversion; the type must match (checked, ScriptError otherwise).
    const std::u16string& text() const;
    const ObjectRef& object() const;
    ValueArray& items() const;  // arrays are shared: copies of an array value see changes

    // Conversions by the engine's rules; ScriptError when a value does not convert
    // (for example text that is not a number asked for as a number).
    bool toBoolean() const;
    std::int32_t toInt32() const;  // doubles rounded half to even; out of range is an error
    std::int64_t toInt64() const;
    double toDouble() const;
    double toDateTime() const;
    std::u16string toText() const;  // numbers in the host's formats, dates as DateTimeToStr
    ObjectRef toObject() const;     // unassigned and null give an empty reference
    // The value as a number for arithmetic: Int32, Int64 and Double stay, DateTime stays,
    // booleans become -1/0, unassigned and null 0, numeric text an Int32, Int64 or Double.
    Value toNumber() const;

    // The value converted for storing into a variable of the declared type.
    Value convertedTo(DeclaredType type) const;
    static Value zeroOf(DeclaredType type);

    // Appends in place when this value holds the only reference to its text, so that
    // `s = s + t` in a loop stays linear; converts to text first when needed.
    void appendText(std::u16string_view more);

    // Fast access for callers that already checked type(); no conversion, no check.
    bool booleanUnchecked() const noexcept { return m_payload.boolean; }
    std::int32_t int32Unchecked() const noexcept { return m_payload.int32; }
    std::int64_t int64Unchecked() const noexcept { return m_payload.int64; }
    double doubleUnchecked() const noexcept { return m_payload.real; }  // Double and DateTime

    // The name of a value type in conversion messages ("String", "Double", "Integer", ...).
    static const char* typeName(ValueType type) noexcept;

private:
    // Texts, objects and arrays live in a reference-counted block; copies share it. A text
    // block is copied before a change unless this value holds the only reference.
    struct Heap {
        std::atomic<std::uint32_t> references{1};
    };
    struct TextHeap;  // the blocks of each kind, defined in Value.cpp
    struct ObjectHeap;
    struct ArrayHeap;
    union Payload {
        bool boolean;
        std::int32_t int32;
        std::int64_t int64;
        double real;
        Heap* heap;
    };

    bool holdsHeap() const noexcept {
        return m_type == ValueType::Text || m_type == ValueType::Object ||
               m_type == ValueType::Array;
    }
    void retain() const noexcept {
        if (holdsHeap()) {
            m_payload.heap->references.fetch_add(1, std::memory_order_relaxed);
        }
    }
    void drop() noexcept {
        if (holdsHeap() &&
            m_payload.heap->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            destroyHeap(m_type, m_payload.heap);
        }
    }
    static void destroyHeap(ValueType type, Heap* heap) noexcept;

    ValueType m_type = ValueType::Unassigned;
    Payload m_payload{};
};

// Small members are inline: the interpreter copies values on every step.
inline Value::Value() noexcept {
    m_payload.int64 = 0;
}
// Small payloads are written as one 8-byte store where the low bytes come first: two stores
// (zero, then the narrow value) make the next 8-byte copy of the value wait for both
// (measured: a quarter of a host call's time went to that stall).
inline Value::Value(bool v) noexcept : m_type(ValueType::Boolean) {
    if constexpr (std::endian::native == std::endian::little) {
        m_payload.int64 = static_cast<std::int64_t>(v);
    } else {
        m_payload.int64 = 0;
        m_payload.boolean = v;
    }
}
inline Value::Value(std::int32_t v) noexcept : m_type(ValueType::Int32) {
    if constexpr (std::endian::native == std::endian::little) {
        m_payload.int64 = static_cast<std::int64_t>(static_cast<std::uint32_t>(v));
    } else {
        m_payload.int64 = 0;
        m_payload.int32 = v;
    }
}
inline Value::Value(std::int64_t v) noexcept : m_type(ValueType::Int64) {
    m_payload.int64 = v;
}
inline Value::Value(double v) noexcept : m_type(ValueType::Double) {
    m_payload.real = v;
}
inline Value Value::null() noexcept {
    Value v;
    v.m_type = ValueType::Null;
    return v;
}
inline Value Value::dateTime(double days) noexcept {
    Value v(days);
    v.m_type = ValueType::DateTime;
    return v;
}
inline Value::Value(const Value& other) noexcept
    : m_type(other.m_type), m_payload(other.m_payload) {
    retain();
}
inline Value::Value(Value&& other) noexcept : m_type(other.m_type), m_payload(other.m_payload) {
    other.m_type = ValueType::Unassigned;
}
inline Value& Value::operator=(const Value& other) noexcept {
    other.retain();  // before drop(): other may share this value's block
    drop();
    m_type = other.m_type;
    m_payload = other.m_payload;
    return *this;
}
inline Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        drop();
        m_type = other.m_type;
        m_payload = other.m_payload;
        other.m_type = ValueType::Unassigned;
    }
    return *this;
}
inline Value::~Value() {
    drop();
}
inline ValueType Value::type() const noexcept {
    return m_type;
}
inline bool Value::isUnassigned() const noexcept {
    return m_type == ValueType::Unassigned;
}
inline bool Value::isNull() const noexcept {
    return m_type == ValueType::Null;
}
inline bool Value::isText() const noexcept {
    return m_type == ValueType::Text;
}
inline bool Value::isNumber() const noexcept {
    return m_type == ValueType::Int32 || m_type == ValueType::Int64 ||
           m_type == ValueType::Double || m_type == ValueType::DateTime;
}

}  // namespace tarn::script
