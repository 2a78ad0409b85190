// The one exception type of the script engine: syntax and run-time errors with their place.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tarn::script {

struct SourcePosition {
    std::string file;  // UTF-8; empty for the report's own script text
    int line = 0;      // 1-based; 0 when unknown
    int column = 0;    // 1-based; 0 when unknown
};

// The name of an exception class (ExceptionClasses.h), a type of its own so that it is never
// taken for a message.
struct ExceptionClassName {
    std::string_view name;
};

class ScriptError : public std::runtime_error {
public:
    // A failure without a place yet (raised by values and built-ins); the interpreter adds the
    // place of the statement or expression it was running before the error leaves the engine.
    explicit ScriptError(const std::string& message) : std::runtime_error(message) {}
    ScriptError(const std::string& message, SourcePosition position)
        : std::runtime_error(message), m_position(std::move(position)) {}
    // A run-time error of a named exception class (ExceptionClasses.h), which PascalScript's
    // `except on E: EConvertError do` tells apart.
    ScriptError(ExceptionClassName className, const std::string& message)
        : std::runtime_error(message), m_className(className.name) {}

    // The same error placed at `position`, keeping its class.
    ScriptError placedAt(SourcePosition position) const {
        ScriptError placed(what(), std::move(position));
        placed.m_className = m_className;
        return placed;
    }
    // "Exception" for errors raised without a class.
    const std::string& className() const noexcept { return m_className; }

    const SourcePosition& position() const noexcept { return m_position; }
    bool hasPosition() const noexcept { return m_position.line > 0; }
    // "FILE:LINE:COL: message", the form the tools print; FILE may be empty.
    std::string formatted() const {
        return m_position.file + ":" + std::to_string(m_position.line) + ":" +
               std::to_string(m_position.column) + ": " + what();
    }

private:
    SourcePosition m_position;
    std::string m_className = "Exception";
};

}  // namespace tarn::script
