// The Exception class: one property, Message.
#include "engine/builtins/ExceptionObject.h"

#include "engine/value/ScriptError.h"

namespace tarn::script {

bool ExceptionObject::hasProperty(std::u16string_view name) const {
    return sameName(name, u"Message");
}

Value ExceptionObject::getProperty(std::u16string_view name) {
    if (!hasProperty(name)) {
        return ScriptObject::getProperty(name);
    }
    return Value(m_message);
}

void ExceptionObject::setProperty(std::u16string_view name, const Value& value) {
    if (!hasProperty(name)) {
        ScriptObject::setProperty(name, value);
        return;
    }
    m_message = value.toText();
}

ObjectRef createException(BuiltinContext&, std::span<Value> args) {
    if (args.size() > 1) {
        throw ScriptError("Exception.Create takes one message");
    }
    return std::make_shared<ExceptionObject>(args.empty() ? std::u16string() : args[0].toText());
}

}  // namespace tarn::script
