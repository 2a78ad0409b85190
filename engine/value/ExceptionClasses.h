// The exception classes a script can raise and catch by name, with Delphi's SysUtils and
// Classes ancestry, so that `on E: EIntError do` also takes an EDivByZero.
#pragma once

#include <string_view>
#include <vector>

#include "engine/value/ScriptError.h"

namespace tarn::script {

// Names every run-time error carries (ScriptError::className); keep in step with the table in
// ExceptionClasses.cpp.
namespace exception_class {
inline constexpr ExceptionClassName kException{"Exception"};
inline constexpr ExceptionClassName kAbort{"EAbort"};
inline constexpr ExceptionClassName kConvertError{"EConvertError"};
inline constexpr ExceptionClassName kDivByZero{"EDivByZero"};
inline constexpr ExceptionClassName kRangeError{"ERangeError"};
inline constexpr ExceptionClassName kIntOverflow{"EIntOverflow"};
inline constexpr ExceptionClassName kZeroDivide{"EZeroDivide"};
inline constexpr ExceptionClassName kInvalidOp{"EInvalidOp"};
inline constexpr ExceptionClassName kOverflow{"EOverflow"};
inline constexpr ExceptionClassName kVariantTypeCast{"EVariantTypeCastError"};
inline constexpr ExceptionClassName kVariantInvalidOp{"EVariantInvalidOpError"};
inline constexpr ExceptionClassName kStringListError{"EStringListError"};
inline constexpr ExceptionClassName kFileOpenError{"EFOpenError"};
inline constexpr ExceptionClassName kFileCreateError{"EFCreateError"};
inline constexpr ExceptionClassName kOutOfMemory{"EOutOfMemory"};
}  // namespace exception_class

// The class's name as declared ("EConvertError" for "econverterror"), or empty when no
// exception class has that name. ASCII, matched without regard to case.
std::string_view exceptionClassName(std::string_view name);
// Every class's name, Exception first.
std::vector<std::string_view> exceptionClassNames();
// True when `className` is `ancestor` or descends from it (every class descends from
// Exception); false when either is not an exception class.
bool exceptionClassIs(std::string_view className, std::string_view ancestor);

}  // namespace tarn::script
