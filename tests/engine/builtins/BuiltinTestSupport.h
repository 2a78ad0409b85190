// Shared pieces of the built-in tests: a context with a fixed clock and recorded messages,
// pinned locale formats, and a call helper that goes through the registration table.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/builtins/Builtins.h"
#include "engine/value/ScriptError.h"
#include "fakes/FixedClock.h"
#include "platform/LocaleFormats.h"
#include "platform/TextCodec.h"

namespace tarn::script::testing {

class FakeContext final : public BuiltinContext {
public:
    const platform::Clock& clock() const override { return m_clock; }
    void showMessage(std::u16string_view text) override { m_messages.emplace_back(text); }
    std::mt19937_64& random() override { return m_random; }

    fakes::FixedClock m_clock{{{2024, 3, 1}, {14, 5, 9, 250}}, 1000};
    std::vector<std::u16string> m_messages;
    std::mt19937_64 m_random{42};
};

// Pins the C locale's formats for the test's lifetime.
class BuiltinTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setLocaleFormatsForTesting(platform::LocaleFormats{}); }
    void TearDown() override { platform::resetLocaleFormats(); }

    // Calls the built-in through the table, as the interpreter does.
    Value call(std::u16string_view name, std::vector<Value> args) {
        const BuiltinFunction* function = findBuiltinFunction(name);
        if (function == nullptr) {
            ADD_FAILURE() << "no built-in " << platform::utf16ToUtf8(name);
            return Value();
        }
        const int count = static_cast<int>(args.size());
        EXPECT_GE(count, function->minArgs);
        EXPECT_TRUE(function->maxArgs < 0 || count <= function->maxArgs);
        m_lastArgs = std::move(args);
        return function->call(m_context, m_lastArgs);
    }

    // The result as UTF-8 text, or "error: message".
    std::string text(std::u16string_view name, std::vector<Value> args) {
        try {
            return platform::utf16ToUtf8(call(name, std::move(args)).toText());
        } catch (const ScriptError& e) {
            return std::string("error: ") + e.what();
        }
    }

    FakeContext m_context;
    std::vector<Value> m_lastArgs;  // var parameters written back by the last call
};

inline std::string utf8(std::u16string_view text) {
    return platform::utf16ToUtf8(text);
}

// "Type:text", e.g. "Integer:2", for checking a value's type and text at once.
inline std::string typedText(const Value& value) {
    return std::string(Value::typeName(value.type())) + ":" + utf8(value.toText());
}

}  // namespace tarn::script::testing
