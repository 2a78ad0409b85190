// The exception objects: Message, which a script may change, and ClassName.
#include "engine/builtins/ExceptionObject.h"

#include "engine/value/ScriptError.h"

namespace tarn::script {

bool ExceptionObject::hasProperty(std::u16string_view name) const {
    // Message and ClassName are the only names this type answers for itself, matched with sameName
    // just as getProperty and setProperty match them.
    return sameName(name, u"Message") || sameName(name, u"ClassName");
}

Value ExceptionObject::getProperty(std::u16string_view name) {
    if (sameName(name, u"Message")) {
        return Value(m_message);
    }
    if (sameName(name, u"ClassName")) {
        return Value(m_className);
    }
    return ScriptObject::getProperty(name);
}

void ExceptionObject::setProperty(std::u16string_view name, const Value& value) {
    // Only Message is writable here. ClassName and every other name go to
    // ScriptObject::setProperty, so the class name given at construction is not changed through
    // this path.
    if (!sameName(name, u"Message")) {
        ScriptObject::setProperty(name, value);
        return;
    }
    m_message = value.toText();
}

// A call with no arguments gives an empty Message; two or more raise a ScriptError before any
// object is made.
ObjectRef createException(std::u16string_view className, std::span<Value> args) {
    if (args.size() > 1) {
        throw ScriptError("Exception.Create takes one message");
    }
    return std::make_shared<ExceptionObject>(std::u16string(className),
                                             args.empty() ? std::u16string() : args[0].toText());
}

}  // namespace tarn::script
