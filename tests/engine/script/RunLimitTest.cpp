// The run limit: endless scripts in both languages end at the deadline (on a clock that the test
// moves) with an error the script's try cannot catch, a cancel from another thread stops a run,
// an entry from the host after the limit stops at once, and a run within it is not disturbed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "ScriptTestSupport.h"
#include "engine/script/RunLimit.h"
#include "fakes/FixedClock.h"
#include "fakes/SteppingClock.h"

namespace tarn::script {
namespace {

using testing::OutScript;

constexpr ScriptLanguage kCpp = ScriptLanguage::CppScript;
constexpr ScriptLanguage kPascal = ScriptLanguage::PascalScript;

struct StopCase {
    const char* name;
    ScriptLanguage language;
    const char16_t* source;
    int line;
    int column;
};

// Where each one stops: the loop whose round passes the deadline.
const StopCase kEndless[] = {
    {"CppWhile", kCpp, u"{ while(1){} }", 1, 3},
    {"PascalWhile", kPascal, u"begin\n  while true do ;\nend.", 2, 3},
    {"CppFor", kCpp, u"{\n  for (;;) { }\n}", 2, 3},
    {"PascalRepeat", kPascal, u"begin repeat until false; end.", 1, 7},
    {"CppCallsInALoop", kCpp, u"void F() { }\n{ while (true) F(); }", 2, 3},
    {"CppTryCannotCatchIt", kCpp, u"{ try { while (1) {} } catch { Out(\"caught\"); } }", 1, 9},
    {"PascalFinallyDoesNotRun", kPascal,
     u"begin\n  try\n    while true do ;\n  finally\n    Out('finally');\n  end;\nend.", 3, 5},
};

TEST(RunLimitTest, EndlessScriptsEndAtTheTimeLimit) {
    for (const StopCase& c : kEndless) {
        // A second per reading: the run passes its 5 s after a handful of checks.
        fakes::SteppingClock clock(1000);
        OutScript script(c.language);
        script.script().setRunLimit(
            std::make_shared<RunLimit>(clock, std::chrono::milliseconds(5000)));
        try {
            script.run(c.source);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const RunStoppedError& e) {
            EXPECT_STREQ(e.what(), "Time limit of 5 s reached") << c.name;
            EXPECT_EQ(e.position().line, c.line) << c.name;
            EXPECT_EQ(e.position().column, c.column) << c.name;
        }
        EXPECT_EQ(script.output(), "") << c.name;
        EXPECT_EQ(clock.readings(), 6u) << c.name;  // the start, the entry, four checks
    }
}

TEST(RunLimitTest, ALimitNamesItsLengthInTheLargestWholeUnit) {
    const struct {
        std::chrono::milliseconds limit;
        const char* message;
    } cases[] = {
        {std::chrono::minutes(5), "Time limit of 5 min reached"},
        {std::chrono::seconds(90), "Time limit of 90 s reached"},
        {std::chrono::milliseconds(250), "Time limit of 250 ms reached"},
    };
    for (const auto& c : cases) {
        fakes::SteppingClock clock(static_cast<std::uint64_t>(c.limit.count()));
        const RunLimit limit(clock, c.limit);
        EXPECT_EQ(limit.stopReason().value_or("none"), c.message);
    }
}

TEST(RunLimitTest, ACancelFromAnotherThreadStopsTheRun) {
    for (const auto language : {kCpp, kPascal}) {
        auto limit = std::make_shared<RunLimit>();
        OutScript script(language);
        script.script().setRunLimit(limit);
        std::string error = "no error";
        std::thread run([&] {
            try {
                script.run(language == kCpp ? u"{ while (1) { } }" : u"begin while true do ; end.");
            } catch (const RunStoppedError& e) {
                error = e.what();
            }
        });
        limit->cancel();
        run.join();
        EXPECT_EQ(error, "Run cancelled");
    }
}

TEST(RunLimitTest, EntriesFromTheHostStopOnceTheLimitHasStruck) {
    auto limit = std::make_shared<RunLimit>();
    OutScript script;
    script.script().setRunLimit(limit);
    script.run(u"int n; void P() { n = 1; }\n{ n = 2; }");
    EXPECT_EQ(script.script().evaluate(u"n + 1").toText(), u"3");
    limit->cancel();
    EXPECT_THROW(script.script().evaluate(u"n + 1"), RunStoppedError);
    EXPECT_THROW(script.script().callProcedure(u"P", {}), RunStoppedError);
    EXPECT_THROW(script.script().run(), RunStoppedError);
}

TEST(RunLimitTest, ARunWithinTheLimitIsNotDisturbed) {
    fakes::FixedClock clock;  // time stands still: the deadline never comes
    OutScript script(kPascal);
    script.script().setRunLimit(std::make_shared<RunLimit>(clock, std::chrono::milliseconds(1)));
    EXPECT_EQ(script.run(u"var i, n: Integer;\nbegin\n  n := 0;\n  for i := 1 to 300000 do\n"
                         u"    n := n + 1;\n  Out(n);\nend."),
              "300000");
}

}  // namespace
}  // namespace tarn::script
