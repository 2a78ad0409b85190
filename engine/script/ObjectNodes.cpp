// Run-time member and name lookups.
#include "engine/script/ObjectNodes.h"

#include "engine/builtins/ExceptionObject.h"
#include "engine/script/CallNodes.h"
#include "engine/value/ExceptionClasses.h"
#include "engine/value/ScriptObject.h"
#include "platform/TextCodec.h"

namespace tarn::script {
namespace {

// Nodes are evaluated in order, left to right, so argument side effects happen in source order.
std::vector<Value> evalAll(Frame& f, const std::vector<ExprNodePtr>& nodes) {
    std::vector<Value> values;
    values.reserve(nodes.size());
    for (const ExprNodePtr& node : nodes) {
        values.push_back(node->eval(f));
    }
    return values;
}

bool anyCallsScript(const std::vector<ExprNodePtr>& nodes) {
    for (const ExprNodePtr& node : nodes) {
        if (node->callsScript()) {
            return true;
        }
    }
    return false;
}

// Reading obj.Name: a property, else a method without arguments (List.Count, List.Clear).
Value readMember(const ObjectRef& object, const std::u16string& name) {
    if (!object->hasProperty(name) && object->hasMethod(name)) {
        return object->callMethod(name, {});
    }
    return object->getProperty(name);
}

// The object expression is evaluated each time; callsScript reports only what that expression may
// do, not the property read.
class PropertyGet final : public ExprNode {
public:
    PropertyGet(ExprNodePtr object, std::u16string name)
        : ExprNode(Kind::Value), m_object(std::move(object)), m_name(std::move(name)) {}
    Value eval(Frame& f) const override {
        return readMember(objectFor(m_object->eval(f), m_name), m_name);
    }
    bool callsScript() const override { return m_object->callsScript(); }

private:
    ExprNodePtr m_object;
    std::u16string m_name;
};

// The object expression is evaluated at store time, after the value to store has already been
// computed by the caller.
class PropertyTarget final : public TargetNode {
public:
    PropertyTarget(ExprNodePtr object, std::u16string name)
        : m_object(std::move(object)), m_name(std::move(name)) {}
    void store(Frame& f, const Value& value) const override {
        objectFor(m_object->eval(f), m_name)->setProperty(m_name, value);
    }

private:
    ExprNodePtr m_object;
    std::u16string m_name;
};

// The element an index selects. The index has the array's low bound taken off already;
// an error shows it as the script wrote it.
std::size_t elementIndex(const Value& index, std::size_t size, std::span<const std::int64_t> lows) {
    const std::int64_t i = index.toInt64();
    if (i < 0 || static_cast<std::uint64_t>(i) >= size) {
        const std::int64_t low = lows.empty() ? 0 : lows.front();
        throw ScriptError(exception_class::kRangeError,
                          "Index out of range (" + std::to_string(i + low) + ")");
    }
    return static_cast<std::size_t>(i);
}

// Each step into an inner dimension drops the outermost low bound; an empty list stays empty, so
// every dimension then counts from 0.
std::span<const std::int64_t> innerLows(std::span<const std::int64_t> lows) {
    return lows.empty() ? lows : lows.subspan(1);
}

// a[i,j] on an array takes one index per dimension by recursion. An object receives all remaining
// indices at once through its unnamed default indexed property. A text uses only the first index,
// counts from 1 and ignores any low bound.
Value indexValue(const Value& base, std::span<const Value> index,
                 std::span<const std::int64_t> lows) {
    switch (base.type()) {
        case ValueType::Array: {
            Value element = base.items()[elementIndex(index[0], base.items().size(), lows)];
            return index.size() == 1 ? element
                                     : indexValue(element, index.subspan(1), innerLows(lows));
        }
        case ValueType::Object:
            return objectFor(base, u"[]")->getIndexed(u"", index);
        case ValueType::Text: {
            // Characters of a text count from 1.
            const std::int64_t i = index[0].toInt64();
            const std::u16string& text = base.text();
            if (i < 1 || static_cast<std::uint64_t>(i) > text.size()) {
                throw ScriptError(exception_class::kRangeError,
                                  "Index out of range (" + std::to_string(i) + ")");
            }
            return Value(std::u16string(1, text[static_cast<std::size_t>(i - 1)]));
        }
        default:
            throw ScriptError("Value is not an array");
    }
}

// The text with its character at `index` (counted from 1) replaced by the one-character text
// `character`.
std::u16string withCharacter(std::u16string text, const Value& index, const Value& character) {
    const std::int64_t i = index.toInt64();
    if (i < 1 || static_cast<std::uint64_t>(i) > text.size()) {
        throw ScriptError(exception_class::kRangeError,
                          "Index out of range (" + std::to_string(i) + ")");
    }
    const std::u16string written = character.toText();
    if (written.size() != 1) {
        throw ScriptError("Expected one character to write into the text");
    }
    text[static_cast<std::size_t>(i - 1)] = written[0];
    return text;
}

// The base is evaluated before the indices. With isProperty, all indices go to the named indexed
// property, as in list.Strings[i], and the low bounds are not used.
class IndexGet final : public ExprNode {
public:
    IndexGet(ExprNodePtr base, std::u16string property, std::vector<ExprNodePtr> index,
             bool isProperty, std::vector<std::int64_t> lows)
        : ExprNode(Kind::Value),
          m_base(std::move(base)),
          m_property(std::move(property)),
          m_index(std::move(index)),
          m_isProperty(isProperty),
          m_lows(std::move(lows)) {}
    Value eval(Frame& f) const override {
        const Value base = m_base->eval(f);
        const std::vector<Value> index = evalAll(f, m_index);
        if (m_isProperty) {
            return objectFor(base, m_property)->getIndexed(m_property, index);
        }
        return indexValue(base, index, m_lows);
    }
    bool callsScript() const override { return m_base->callsScript() || anyCallsScript(m_index); }

private:
    ExprNodePtr m_base;
    std::u16string m_property;
    std::vector<ExprNodePtr> m_index;
    bool m_isProperty;
    std::vector<std::int64_t> m_lows;
};

class IndexTarget final : public TargetNode {
public:
    IndexTarget(ExprNodePtr base, std::u16string property, std::vector<ExprNodePtr> index,
                bool isProperty, DeclaredType elementType, std::vector<std::int64_t> lows,
                TargetNodePtr textVariable)
        : m_base(std::move(base)),
          m_property(std::move(property)),
          m_index(std::move(index)),
          m_isProperty(isProperty),
          m_elementType(elementType),
          m_lows(std::move(lows)),
          m_textVariable(std::move(textVariable)) {}
    // A single-index write into a text builds a new text with withCharacter and stores it back
    // through m_textVariable, so the variable holding the text changes. This happens only when
    // that target was supplied.
    void store(Frame& f, const Value& value) const override {
        Value base = m_base->eval(f);
        const std::vector<Value> index = evalAll(f, m_index);
        if (m_isProperty) {
            objectFor(base, m_property)->setIndexed(m_property, index, value);
            return;
        }
        if (base.type() == ValueType::Text && m_textVariable && index.size() == 1) {
            m_textVariable->store(f, Value(withCharacter(base.text(), index[0], value)));
            return;
        }
        std::span<const Value> rest(index);
        std::span<const std::int64_t> lows(m_lows);
        // The walk stops early if an element is not an array, for example an object held in an
        // array; that object then receives all indices still left.
        while (base.type() == ValueType::Array && rest.size() > 1) {
            base = base.items()[elementIndex(rest[0], base.items().size(), lows)];
            rest = rest.subspan(1);
            lows = innerLows(lows);
        }
        if (base.type() == ValueType::Array) {
            ValueArray& items = base.items();
            // The value is converted to the declared element type unless the element is Variant.
            items[elementIndex(rest[0], items.size(), lows)] =
                m_elementType == DeclaredType::Variant ? value : value.convertedTo(m_elementType);
        } else if (base.type() == ValueType::Object) {
            objectFor(base, u"[]")->setIndexed(u"", rest, value);
        } else {
            throw ScriptError("Value is not an array");
        }
    }

private:
    ExprNodePtr m_base;
    std::u16string m_property;
    std::vector<ExprNodePtr> m_index;
    bool m_isProperty;
    DeclaredType m_elementType;
    std::vector<std::int64_t> m_lows;
    TargetNodePtr m_textVariable;  // the variable holding the text, for s[i] := c
};

// The first `with` object that has the member, or null.
ObjectRef withObject(Frame& f, const std::vector<int>& slots, const std::u16string& name,
                     bool method) {
    for (int slot : slots) {
        const Value& holder = f.cells[slot].value;
        if (holder.type() != ValueType::Object || !holder.object()) {
            continue;
        }
        const ObjectRef& object = holder.object();
        if (object->hasProperty(name) || (method && object->hasMethod(name)) ||
            (!method && object->hasMethod(name))) {
            return object;
        }
    }
    return nullptr;
}

// The first `with` object with the indexed property `name` (Strings inside `with list do`).
ObjectRef withIndexedObject(Frame& f, const std::vector<int>& slots, const std::u16string& name) {
    for (int slot : slots) {
        const Value& holder = f.cells[slot].value;
        if (holder.type() == ValueType::Object && holder.object() &&
            holder.object()->hasIndexedProperty(name)) {
            return holder.object();
        }
    }
    return nullptr;
}

// The indices are evaluated only when a `with` object has the indexed property; otherwise the
// fallback node runs instead. The fallback must be non-null because it is called unconditionally.
class WithIndexGet final : public ExprNode {
public:
    WithIndexGet(std::u16string name, std::vector<int> withSlots, std::vector<ExprNodePtr> index,
                 ExprNodePtr fallback)
        : ExprNode(Kind::Value),
          m_name(std::move(name)),
          m_withSlots(std::move(withSlots)),
          m_index(std::move(index)),
          m_fallback(std::move(fallback)) {}
    Value eval(Frame& f) const override {
        if (ObjectRef object = withIndexedObject(f, m_withSlots, m_name)) {
            return object->getIndexed(m_name, evalAll(f, m_index));
        }
        return m_fallback->eval(f);
    }
    bool callsScript() const override { return m_fallback->callsScript(); }

private:
    std::u16string m_name;
    std::vector<int> m_withSlots;
    std::vector<ExprNodePtr> m_index;
    ExprNodePtr m_fallback;
};

class WithIndexTarget final : public TargetNode {
public:
    WithIndexTarget(std::u16string name, std::vector<int> withSlots, std::vector<ExprNodePtr> index,
                    TargetNodePtr fallback)
        : m_name(std::move(name)),
          m_withSlots(std::move(withSlots)),
          m_index(std::move(index)),
          m_fallback(std::move(fallback)) {}
    // As in WithIndexGet, the indices are evaluated only on the `with` path; the fallback target
    // must be non-null.
    void store(Frame& f, const Value& value) const override {
        if (ObjectRef object = withIndexedObject(f, m_withSlots, m_name)) {
            object->setIndexed(m_name, evalAll(f, m_index), value);
            return;
        }
        m_fallback->store(f, value);
    }

private:
    std::u16string m_name;
    std::vector<int> m_withSlots;
    std::vector<ExprNodePtr> m_index;
    TargetNodePtr m_fallback;
};

// The lookup order is: the `with` objects first, then the fallback node, then a run-time lookup of
// the name in the runtime when no fallback exists.
class DynamicName final : public ExprNode {
public:
    DynamicName(std::u16string name, std::vector<int> withSlots, ExprNodePtr fallback)
        : ExprNode(Kind::Value),
          m_name(std::move(name)),
          m_withSlots(std::move(withSlots)),
          m_fallback(std::move(fallback)) {}
    Value eval(Frame& f) const override {
        if (ObjectRef object = withObject(f, m_withSlots, m_name, false)) {
            return readMember(object, m_name);
        }
        return m_fallback ? m_fallback->eval(f) : f.rt->lookupDynamic(m_name);
    }
    bool callsScript() const override { return m_fallback && m_fallback->callsScript(); }

private:
    std::u16string m_name;
    std::vector<int> m_withSlots;
    ExprNodePtr m_fallback;
};

class DynamicTarget final : public TargetNode {
public:
    DynamicTarget(std::u16string name, std::vector<int> withSlots, TargetNodePtr fallback)
        : m_name(std::move(name)),
          m_withSlots(std::move(withSlots)),
          m_fallback(std::move(fallback)) {}
    // Without a `with` object or a fallback, a name the runtime knows as a global object is
    // reported as not assignable, and any other name as unknown.
    void store(Frame& f, const Value& value) const override {
        if (ObjectRef object = withObject(f, m_withSlots, m_name, false)) {
            object->setProperty(m_name, value);
        } else if (m_fallback) {
            m_fallback->store(f, value);
        } else if (f.rt->findGlobalObject(m_name)) {
            throw ScriptError("Cannot assign to '" + platform::utf16ToUtf8(m_name) + "'");
        } else {
            throw ScriptError("Unknown identifier '" + platform::utf16ToUtf8(m_name) + "'");
        }
    }

private:
    std::u16string m_name;
    std::vector<int> m_withSlots;
    TargetNodePtr m_fallback;
};

class WithCall final : public ExprNode {
public:
    WithCall(std::u16string name, std::vector<int> withSlots, std::vector<ExprNodePtr> args,
             ExprNodePtr fallback)
        : ExprNode(Kind::Value),
          m_name(std::move(name)),
          m_withSlots(std::move(withSlots)),
          m_args(std::move(args)),
          m_fallback(std::move(fallback)) {}
    // The arguments are evaluated only when a `with` object has the method. Without one, a missing
    // fallback raises "Unknown function".
    Value eval(Frame& f) const override {
        if (ObjectRef object = withObject(f, m_withSlots, m_name, true)) {
            std::vector<Value> args = evalAll(f, m_args);
            return object->callMethod(m_name, args);
        }
        if (!m_fallback) {
            throw ScriptError("Unknown function '" + platform::utf16ToUtf8(m_name) + "'");
        }
        return m_fallback->eval(f);
    }
    // This node reports true unconditionally, so the compiler always treats it as able to run a
    // routine.
    bool callsScript() const override { return true; }

private:
    std::u16string m_name;
    std::vector<int> m_withSlots;
    std::vector<ExprNodePtr> m_args;
    ExprNodePtr m_fallback;
};

class ReportVariable final : public ExprNode {
public:
    explicit ReportVariable(std::u16string name) : ExprNode(Kind::Value), m_name(std::move(name)) {}
    // The name is looked up through the runtime each time the node is evaluated, not when it is
    // compiled.
    Value eval(Frame& f) const override { return f.rt->reportVariable(m_name); }

private:
    std::u16string m_name;
};

class DataField final : public ExprNode {
public:
    DataField(std::u16string set, std::u16string field)
        : ExprNode(Kind::Value), m_set(std::move(set)), m_field(std::move(field)) {}
    Value eval(Frame& f) const override { return f.rt->dataField(m_set, m_field); }

private:
    std::u16string m_set;
    std::u16string m_field;
};

class ExceptionText final : public ExprNode {
public:
    ExceptionText() : ExprNode(Kind::Text) {}
    // The message of the most recently handled error, the back of the list, is returned; outside
    // any handler the text is empty. The outermost guarded exit clears the list.
    Value eval(Frame& f) const override {
        const auto& handled = f.rt->handledErrors;
        return Value(handled.empty() ? std::u16string()
                                     : platform::utf8ToUtf16(handled.back().what()));
    }
};

class HandledException final : public ExprNode {
public:
    HandledException() : ExprNode(Kind::Value) {}
    // A new exception object is built on every evaluation from the class name and message of the
    // latest handled error. Outside a handler it is a plain Exception with no arguments.
    Value eval(Frame& f) const override {
        const auto& handled = f.rt->handledErrors;
        if (handled.empty()) {
            return Value(createException(u"Exception", {}));
        }
        std::vector<Value> message{Value(platform::utf8ToUtf16(handled.back().what()))};
        return Value(createException(platform::utf8ToUtf16(handled.back().className()), message));
    }
};

}  // namespace

// The factories keep the node classes private to this file; callers only see ExprNodePtr and
// TargetNodePtr.
ExprNodePtr makePropertyGet(ExprNodePtr object, std::u16string name) {
    return std::make_unique<PropertyGet>(std::move(object), std::move(name));
}

TargetNodePtr makePropertyTarget(ExprNodePtr object, std::u16string name) {
    return std::make_unique<PropertyTarget>(std::move(object), std::move(name));
}

ExprNodePtr makeIndexGet(ExprNodePtr base, std::u16string property, std::vector<ExprNodePtr> index,
                         bool isProperty, std::vector<std::int64_t> lows) {
    return std::make_unique<IndexGet>(std::move(base), std::move(property), std::move(index),
                                      isProperty, std::move(lows));
}

// textVariable may be null; then an indexed write into a text value is not handled by the text
// path and falls through to the array and object cases.
TargetNodePtr makeIndexTarget(ExprNodePtr base, std::u16string property,
                              std::vector<ExprNodePtr> index, bool isProperty,
                              DeclaredType elementType, std::vector<std::int64_t> lows,
                              TargetNodePtr textVariable) {
    return std::make_unique<IndexTarget>(std::move(base), std::move(property), std::move(index),
                                         isProperty, elementType, std::move(lows),
                                         std::move(textVariable));
}

ExprNodePtr makeWithIndexGet(std::u16string name, std::vector<int> withSlots,
                             std::vector<ExprNodePtr> index, ExprNodePtr fallback) {
    return std::make_unique<WithIndexGet>(std::move(name), std::move(withSlots), std::move(index),
                                          std::move(fallback));
}

TargetNodePtr makeWithIndexTarget(std::u16string name, std::vector<int> withSlots,
                                  std::vector<ExprNodePtr> index, TargetNodePtr fallback) {
    return std::make_unique<WithIndexTarget>(std::move(name), std::move(withSlots),
                                             std::move(index), std::move(fallback));
}

ExprNodePtr makeDynamicName(std::u16string name, std::vector<int> withSlots, ExprNodePtr fallback) {
    return std::make_unique<DynamicName>(std::move(name), std::move(withSlots),
                                         std::move(fallback));
}

TargetNodePtr makeDynamicTarget(std::u16string name, std::vector<int> withSlots,
                                TargetNodePtr fallback) {
    return std::make_unique<DynamicTarget>(std::move(name), std::move(withSlots),
                                           std::move(fallback));
}

ExprNodePtr makeWithCall(std::u16string name, std::vector<int> withSlots,
                         std::vector<ExprNodePtr> args, ExprNodePtr fallback) {
    return std::make_unique<WithCall>(std::move(name), std::move(withSlots), std::move(args),
                                      std::move(fallback));
}

ExprNodePtr makeReportVariable(std::u16string name) {
    return std::make_unique<ReportVariable>(std::move(name));
}

ExprNodePtr makeDataField(std::u16string set, std::u16string field) {
    return std::make_unique<DataField>(std::move(set), std::move(field));
}

ExprNodePtr makeExceptionText() {
    return std::make_unique<ExceptionText>();
}

ExprNodePtr makeHandledException() {
    return std::make_unique<HandledException>();
}

}  // namespace tarn::script
