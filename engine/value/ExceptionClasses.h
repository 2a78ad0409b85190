// The exception classes a script can raise and catch by name, with Delphi's SysUtils and
// Classes ancestry, so that `on E: EIntError do` also takes an EDivByZero.
#pragma once

#include <string_view>
#include <vector>

namespace tarn::script {

// Names every run-time error carries (ScriptError::className); keep in step with the table in
// ExceptionClasses.cpp.
namespace exception_class {
inline constexpr const char* kException = "Exception";
inline constexpr const char* kAbort = "EAbort";
inline constexpr const char* kConvertError = "EConvertError";
inline constexpr const char* kDivByZero = "EDivByZero";
inline constexpr const char* kRangeError = "ERangeError";
inline constexpr const char* kIntOverflow = "EIntOverflow";
inline constexpr const char* kZeroDivide = "EZeroDivide";
inline constexpr const char* kInvalidOp = "EInvalidOp";
inline constexpr const char* kOverflow = "EOverflow";
inline constexpr const char* kInvalidArgument = "EInvalidArgument";
inline constexpr const char* kVariantTypeCast = "EVariantTypeCastError";
inline constexpr const char* kVariantInvalidOp = "EVariantInvalidOpError";
inline constexpr const char* kStringListError = "EStringListError";
inline constexpr const char* kFileOpenError = "EFOpenError";
inline constexpr const char* kFileCreateError = "EFCreateError";
inline constexpr const char* kOutOfMemory = "EOutOfMemory";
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
