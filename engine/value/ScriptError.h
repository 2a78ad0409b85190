// The one exception type of the script engine: syntax and run-time errors with their place.
#pragma once

#include <stdexcept>
#include <string>

namespace tarn::script {

struct SourcePosition {
    std::string file;  // UTF-8; empty for the report's own script text
    int line = 0;      // 1-based; 0 when unknown
    int column = 0;    // 1-based; 0 when unknown
};

class ScriptError : public std::runtime_error {
public:
    // A failure without a place yet (raised by values and built-ins); the interpreter adds the
    // place of the statement or expression it was running before the error leaves the engine.
    explicit ScriptError(const std::string& message) : std::runtime_error(message) {}
    ScriptError(const std::string& message, SourcePosition position)
        : std::runtime_error(message), m_position(std::move(position)) {}

    const SourcePosition& position() const noexcept { return m_position; }
    bool hasPosition() const noexcept { return m_position.line > 0; }
    // "FILE:LINE:COL: message", the form the tools print; FILE may be empty.
    std::string formatted() const {
        return m_position.file + ":" + std::to_string(m_position.line) + ":" +
               std::to_string(m_position.column) + ": " + what();
    }

private:
    SourcePosition m_position;
};

}  // namespace tarn::script
