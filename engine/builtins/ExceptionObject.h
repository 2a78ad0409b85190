// The exception classes' objects: what PascalScript's `raise EConvertError.Create('...')`
// raises and `except on E: Exception do` binds. Each carries its class and its Message.
#pragma once

#include <span>
#include <string>

#include "engine/builtins/Builtins.h"
#include "engine/value/ScriptObject.h"

namespace tarn::script {

class ExceptionObject final : public ScriptObject {
public:
    ExceptionObject(std::u16string className, std::u16string message)
        : m_className(std::move(className)), m_message(std::move(message)) {}

    std::u16string_view className() const override { return m_className; }
    bool hasProperty(std::u16string_view name) const override;
    Value getProperty(std::u16string_view name) override;
    void setProperty(std::u16string_view name, const Value& value) override;

private:
    std::u16string m_className;
    std::u16string m_message;
};

// CLASS.Create([message]) of the exception class `className`.
ObjectRef createException(std::u16string_view className, std::span<Value> args);

}  // namespace tarn::script
