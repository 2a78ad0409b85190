// Exception, the class PascalScript's `raise Exception.Create('...')` raises and
// `except on E: Exception do` binds: it carries the error's Message.
#pragma once

#include <span>
#include <string>

#include "engine/builtins/Builtins.h"
#include "engine/value/ScriptObject.h"

namespace tarn::script {

class ExceptionObject final : public ScriptObject {
public:
    explicit ExceptionObject(std::u16string message) : m_message(std::move(message)) {}

    std::u16string_view className() const override { return u"Exception"; }
    bool hasProperty(std::u16string_view name) const override;
    Value getProperty(std::u16string_view name) override;
    void setProperty(std::u16string_view name, const Value& value) override;

private:
    std::u16string m_message;
};

// Exception.Create([message]).
ObjectRef createException(BuiltinContext& context, std::span<Value> args);

}  // namespace tarn::script
