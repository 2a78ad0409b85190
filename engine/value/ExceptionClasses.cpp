// The exception class table: each class with its parent, as Delphi's SysUtils, Math, Variants
// and Classes units declare them.
#include "engine/value/ExceptionClasses.h"

#include <algorithm>
#include <cctype>

namespace tarn::script {
namespace {

// A table row: parent names another row, and exceptionClassIs follows those names up toward
// Exception.
struct ExceptionClass {
    std::string_view name;
    std::string_view parent;  // empty for Exception, the root
};

// Keep in step with the names in ExceptionClasses.h.
constexpr ExceptionClass kClasses[] = {
    {"Exception", ""},
    {"EAbort", "Exception"},
    {"EConvertError", "Exception"},
    {"EExternal", "Exception"},
    {"EIntError", "EExternal"},
    {"EDivByZero", "EIntError"},
    {"ERangeError", "EIntError"},
    {"EIntOverflow", "EIntError"},
    {"EMathError", "EExternal"},
    {"EInvalidOp", "EMathError"},
    {"EZeroDivide", "EMathError"},
    {"EOverflow", "EMathError"},
    {"EUnderflow", "EMathError"},
    {"EInvalidArgument", "EMathError"},
    {"EHeapException", "Exception"},
    {"EOutOfMemory", "EHeapException"},
    {"EInvalidCast", "Exception"},
    {"EInOutError", "Exception"},
    {"EArgumentException", "Exception"},
    {"EArgumentOutOfRangeException", "EArgumentException"},
    {"ENotSupportedException", "Exception"},
    {"EVariantError", "Exception"},
    {"EVariantTypeCastError", "EVariantError"},
    {"EVariantInvalidOpError", "EVariantError"},
    {"EVariantOverflowError", "EVariantError"},
    {"EListError", "Exception"},
    {"EStringListError", "Exception"},
    {"EStreamError", "Exception"},
    {"EFileStreamError", "EStreamError"},
    {"EFOpenError", "EFileStreamError"},
    {"EFCreateError", "EFileStreamError"},
};

// Compares byte by byte, folding case through unsigned char as std::tolower requires; names of
// different length never match.
bool sameAscii(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Searches in table order and returns the first match. Exception's parent matches no row, so the
// ancestor walk stops there.
const ExceptionClass* find(std::string_view name) {
    for (const ExceptionClass& cls : kClasses) {
        if (sameAscii(cls.name, name)) {
            return &cls;
        }
    }
    return nullptr;
}

}  // namespace

// Returns the table's own spelling, a view of static data that stays valid for the program's life.
std::string_view exceptionClassName(std::string_view name) {
    const ExceptionClass* cls = find(name);
    return cls != nullptr ? cls->name : std::string_view();
}

std::vector<std::string_view> exceptionClassNames() {
    std::vector<std::string_view> names;
    for (const ExceptionClass& cls : kClasses) {
        names.push_back(cls.name);
    }
    return names;
}

bool exceptionClassIs(std::string_view className, std::string_view ancestor) {
    // Starts at className itself, so a class counts as its own ancestor. For EDivByZero against
    // EExternal the walk goes EDivByZero, EIntError, EExternal and returns true. An unknown
    // className finds nothing, and an unknown ancestor is never met before the walk runs out past
    // Exception, so both give false.
    for (const ExceptionClass* cls = find(className); cls != nullptr; cls = find(cls->parent)) {
        if (sameAscii(cls->name, ancestor)) {
            return true;
        }
    }
    return false;
}

}  // namespace tarn::script
