// Script objects: the default members report the class and member, names fold ASCII case.
#include <gtest/gtest.h>

#include <functional>

#include "engine/value/ScriptError.h"
#include "engine/value/ScriptObject.h"

namespace tarn::script {
namespace {

// Overrides only className, so every other member used below comes from ScriptObject's own
// defaults, and the messages show that class name.
class Bare : public ScriptObject {
public:
    std::u16string_view className() const override { return u"TBare"; }
};

// Runs the action and returns the ScriptError message, or "no error" when nothing throws;
// exceptions of any other type pass on to the test.
std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ScriptError& e) {
        return e.what();
    }
    return "no error";
}

TEST(ScriptObjectTest, DefaultMembersNameClassAndMember) {
    Bare bare;
    std::vector<Value> args;
    EXPECT_FALSE(bare.hasProperty(u"Text"));
    EXPECT_FALSE(bare.hasMethod(u"Add"));
    EXPECT_EQ(errorOf([&] { bare.getProperty(u"Text"); }), "TBare has no property 'Text'");
    EXPECT_EQ(errorOf([&] { bare.setProperty(u"Text", Value(1)); }),
              "TBare has no property 'Text'");
    EXPECT_EQ(errorOf([&] { bare.callMethod(u"Add", args); }), "TBare has no method 'Add'");
    // An empty indexed-property name is reported as 'default' in the message, while a named one
    // such as 'Strings' keeps its name.
    EXPECT_EQ(errorOf([&] { bare.getIndexed(u"", {}); }),
              "TBare has no indexed property 'default'");
    EXPECT_EQ(errorOf([&] { bare.setIndexed(u"Strings", {}, Value()); }),
              "TBare has no indexed property 'Strings'");
}

TEST(ScriptObjectTest, SameNameFoldsAsciiOnly) {
    EXPECT_TRUE(sameName(u"TStringList", u"tstringlist"));
    EXPECT_TRUE(sameName(u"Rv1", u"RV1"));
    EXPECT_FALSE(sameName(u"Rv1", u"Rv12"));
    EXPECT_FALSE(sameName(u"\u00e9", u"\u00c9"));  // only ASCII letters fold
    EXPECT_TRUE(sameName(u"\u0645\u0628\u0644\u063a", u"\u0645\u0628\u0644\u063a"));
    // '[' and '{' differ by the same bit as upper and lower case letters, so this checks that
    // folding is limited to letters.
    EXPECT_FALSE(sameName(u"[", u"{"));
}

}  // namespace
}  // namespace tarn::script
