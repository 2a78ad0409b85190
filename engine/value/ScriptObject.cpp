// Default members of script objects: each one reports that the class has no such member.
#include "engine/value/ScriptObject.h"

#include "engine/value/ScriptError.h"
#include "platform/TextCodec.h"

namespace tarn::script {
namespace {

// Raises a ScriptError with no position and the default class, worded as "X has no method 'Y'";
// the interpreter adds the place before the error leaves the engine.
[[noreturn]] void missingMember(const ScriptObject& object, const char* kind,
                                std::u16string_view name) {
    throw ScriptError(platform::utf16ToUtf8(object.className()) + " has no " + kind + " '" +
                      platform::utf16ToUtf8(name) + "'");
}

}  // namespace

// Each has-query here answers false, so a caller can probe a member before the throwing get, set
// or call; a subclass overrides both the query and the operation.
bool ScriptObject::hasProperty(std::u16string_view) const {
    return false;
}

// Needs no return statement because missingMember never returns.
Value ScriptObject::getProperty(std::u16string_view name) {
    missingMember(*this, "property", name);
}

void ScriptObject::setProperty(std::u16string_view name, const Value&) {
    missingMember(*this, "property", name);
}

// The default indexed property has an empty name, so the message says 'default' instead of empty
// quotes.
Value ScriptObject::getIndexed(std::u16string_view name, std::span<const Value>) {
    missingMember(*this, "indexed property", name.empty() ? u"default" : name);
}

void ScriptObject::setIndexed(std::u16string_view name, std::span<const Value>, const Value&) {
    missingMember(*this, "indexed property", name.empty() ? u"default" : name);
}

bool ScriptObject::hasIndexedProperty(std::u16string_view) const {
    return false;
}

bool ScriptObject::hasMethod(std::u16string_view) const {
    return false;
}

Value ScriptObject::callMethod(std::u16string_view name, std::span<Value>) {
    missingMember(*this, "method", name);
}

// Folds only a to z onto A to Z by subtracting 32, so "count" matches "COUNT" while other letters
// must match exactly; names of different length fail at once.
bool sameName(std::u16string_view a, std::u16string_view b) noexcept {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i];
        char16_t y = b[i];
        if (x >= u'a' && x <= u'z') {
            x = static_cast<char16_t>(x - 32);
        }
        if (y >= u'a' && y <= u'z') {
            y = static_cast<char16_t>(y - 32);
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

}  // namespace tarn::script
