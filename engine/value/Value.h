// The script variant: every value a script holds, and the one place that decides conversions.
#pragma once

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
    Value(ObjectRef object) noexcept;
    static Value dateTime(double days) noexcept;
    static Value array(ValueArray items);
    // An array of the given length filled with the zero of the element type.
    static Value arrayOf(std::size_t length, DeclaredType elementType);

    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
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

    // The value converted for storing into a variable of the declared type.
    Value convertedTo(DeclaredType type) const;
    static Value zeroOf(DeclaredType type);

    // Appends in place when this value holds the only reference to its text, so that
    // `s = s + t` in a loop stays linear; converts to text first when needed.
    void appendText(std::u16string_view more);

private:
    struct Storage;
    ValueType m_type;
    union {
        bool m_bool;
        std::int32_t m_int32;
        std::int64_t m_int64;
        double m_double;
    };
    std::shared_ptr<void> m_ref;  // text, object or array payload
};

}  // namespace tarn::script
