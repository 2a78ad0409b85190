// The exception class table: names found without regard to case, and Delphi's ancestry.
#include <gtest/gtest.h>

#include <string>

#include "engine/value/ExceptionClasses.h"

namespace tarn::script {
namespace {

// The table's own spelling is returned for a name matched in any case; names outside the table,
// the empty one included, give an empty string.
TEST(ExceptionClassesTest, NamesAreFoundWithoutRegardToCase) {
    EXPECT_EQ(exceptionClassName("econverterror"), "EConvertError");
    EXPECT_EQ(exceptionClassName("EXCEPTION"), "Exception");
    EXPECT_EQ(exceptionClassName("EStringListError"), "EStringListError");
    EXPECT_EQ(exceptionClassName("TStringList"), "");
    EXPECT_EQ(exceptionClassName(""), "");
    EXPECT_EQ(exceptionClassNames().front(), "Exception");
}

// A class is its ancestor when that is itself or any class above it; the ancestor's case is
// ignored, and an unknown name on either side gives false.
TEST(ExceptionClassesTest, AClassIsItselfAndEachOfItsAncestors) {
    struct Case {
        const char* className;
        const char* ancestor;
        bool expected;
    };
    // EDivByZero sits under EIntError and EZeroDivide under EMathError, never the other way round,
    // and EStringListError is not an EListError.
    const Case cases[] = {
        {"EDivByZero", "EDivByZero", true},
        {"EDivByZero", "EIntError", true},
        {"ERangeError", "EIntError", true},
        {"EIntOverflow", "eexternal", true},
        {"EZeroDivide", "EMathError", true},
        {"EZeroDivide", "EIntError", false},
        {"EDivByZero", "EMathError", false},
        {"EConvertError", "Exception", true},
        {"EConvertError", "EIntError", false},
        {"EAbort", "Exception", true},
        {"EStringListError", "EListError", false},
        {"EFOpenError", "EStreamError", true},
        {"EVariantTypeCastError", "EVariantError", true},
        {"Exception", "EConvertError", false},
        {"Exception", "Exception", true},
        {"EUnknown", "Exception", false},
        {"EConvertError", "EUnknown", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(exceptionClassIs(c.className, c.ancestor), c.expected)
            << c.className << " is " << c.ancestor;
    }
}

TEST(ExceptionClassesTest, EveryClassDescendsFromException) {
    // Each listed name must reach Exception through its ancestry, so a listed class whose chain
    // stops short fails here.
    for (std::string_view name : exceptionClassNames()) {
        EXPECT_TRUE(exceptionClassIs(name, "Exception")) << std::string(name);
    }
}

}  // namespace
}  // namespace tarn::script
